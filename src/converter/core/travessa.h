// The travessa program around the conversion: command line, the result file "conver.err", the
// instruction-list file beside the ladder file and the exit code.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "ladder/core/ladder_file.h"

namespace brenvik::converter {

// Name of the result file, in the current directory.
inline constexpr const char* kResultFile = "conver.err";

// The instruction-list path for a ladder path (shared with the ladder editor).
using ladder::awlPathFor;

// Runs one conversion for the program arguments (without the program name) and gives the exit
// code. The result file is emptied first and gets exactly one token: "0" done, "s" more than one
// argument, "n" no argument or a ladder file that cannot be read, is malformed, or whose
// instruction-list path is the ladder file itself or cannot be written, else the failed row
// counted from 1. Exit code 0 on success, 1 for "s" and "n", the failed row (at most 255) else.
// A result file left by an earlier run is removed before anything else; one that a classmate's run
// of the same moment left there and that the token cannot replace is removed when it is written.
// The ladder file is read by readFileBytes, so a pipe, a device or a file too long gives "n" at
// once; a ladder file that cannot be read is told on `err` in two lines, "travessa: impossibile
// leggere il file KOP " and its path, then the reason. An instruction-list file that cannot be
// written, or that would be longer than its readers take (kMaxAwlListingBytes), is told on `err` in
// the report of converter_report.h, with the save's way out (saveWayOutBy) where it has one: the
// ladder file under another name, in another folder or on another disk, or room made on a full
// disk, then travessa run again; one written that lost its ACL on the way, in one line,
// "travessa: scritto il file AWL ", the path, ". " and aclNotKeptNotice, token and exit code as
// they are. A result file that cannot be written (another user's under its
// name in a folder with the sticky bit, which she may neither remove nor replace) stops nothing:
// the instruction list is written as ever, and the failure is told on `err` in one line,
// "travessa: impossibile scrivere il file di esito ", the path, ". " and the reason: that the name
// holds another user's file, and the way out (run travessa from a folder of her own), where such a
// file in a folder that takes her files is what refused it, else the save's own reason. What
// stands under the name then is not this run's token, and the exit code says so: the conversion's
// own where it is not 0, else 1.
int runTravessa(const std::vector<std::string>& args, const std::string& resultPath = kResultFile);
int runTravessa(const std::vector<std::string>& args, const std::string& resultPath, std::ostream& err);

} // namespace brenvik::converter
