#include "converter/core/travessa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/child_run.h"
#include "common/core/text_file.h"
#include "common/file_acl.h"
#include "common/planted_names.h"
#include "common/read_back.h"
#include "common/syscall_filter.h"
#include "common/test_folder.h"
#include "common/test_users.h"
#include "converter/core/ladder_sketch.h"
#include "converter/core/rung_walker.h"
#include "ladder/core/converter_report.h"
#include "ladder/core/export_listing.h"
#include "ladder/core/ladder_file_shapes.h"
#include "simulator/editor/core/awl_compile.h"
#include "simulator/editor/core/project_file.h"

using namespace brenvik;
using namespace brenvik::converter;
using brenvik::converter::test::kopFile;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(brenvik::test_files::readBack(p.string(), s)) << p;
    return s;
}

void put(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(writeFileAtomic(p.string(), bytes)); }

class Travessa : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = brenvik::test::freshTestFolder("brenvik_travessa_");
        esito_ = dir_ / "conver.err";
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::vector<std::string>& args) { return runTravessa(args, esito_.string()); }

    fs::path dir_;
    fs::path esito_;
    const std::string good_ = kopFile({"H I0.0 --> =Q0.0", "H"});
};

TEST(TravessaPath, ReplacesTheExtensionWithAwl) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/lad/PROVA.KOP", "/lad/PROVA.awl"}, {"PROVA.kop", "PROVA.awl"},
        {"/lad/X.K", "/lad/X.awl"},           {"/lad/PROVA", "/lad/PROVA.awl"},
        {"/lad.d/PROVA", "/lad.d/PROVA.awl"}, {"/mie prove/a b.KOP", "/mie prove/a b.awl"},
        {"/lad/A.AWL", "/lad/A.awl"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(awlPathFor(c.in), c.out) << c.in;
}

TEST_F(Travessa, ConvertsBesideTheLadderFileAndReportsZero) {
    put(esito_, "12"); // left over from an earlier run
    put(dir_ / "PROVA.KOP", good_);
    EXPECT_EQ(run({(dir_ / "PROVA.KOP").string()}), 0);
    EXPECT_EQ(slurp(esito_), "0");
    EXPECT_EQ(slurp(dir_ / "PROVA.awl"),
              "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE= \r\n\r\nBEGIN\r\nNETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n\r\n"
              "END_ORGANIZATION_BLOCK\r\n\r\n");
}

TEST_F(Travessa, RefusedRunsLeaveTheirTokenAndNoInstructionList) {
    put(dir_ / "PROVA.KOP", good_);
    put(dir_ / "ROTTO.KOP", good_.substr(0, good_.size() / 2));
    put(dir_ / "ROTTO.awl", "earlier good list");
    put(dir_ / "SE.awl", good_);
    put(dir_ / "LINK.KOP", good_);
    fs::create_hard_link(dir_ / "LINK.KOP", dir_ / "LINK.awl"); // the ladder file under its .awl name
    put(dir_ / "ZERORIGHE.KOP", "0\r\n20\r\n");
    put(dir_ / "ZEROCOLONNE.KOP", "3\r\n0\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string token;
    };
    const Case cases[] = {
        {"two arguments", {(dir_ / "PROVA.KOP").string(), "x"}, "s"},
        {"path with a blank passed unquoted", {(dir_ / "MIE").string(), "PROVE.KOP"}, "s"},
        {"no argument", {}, "n"},
        {"missing ladder file", {(dir_ / "NONCE.KOP").string()}, "n"},
        {"a folder", {dir_.string()}, "n"},
        {"truncated ladder file", {(dir_ / "ROTTO.KOP").string()}, "n"},
        {"instruction list would overwrite the ladder file", {(dir_ / "SE.awl").string()}, "n"},
        {"instruction list is the ladder file through a hard link", {(dir_ / "LINK.KOP").string()}, "n"},
        {"a ladder file of 0 rows", {(dir_ / "ZERORIGHE.KOP").string()}, "n"},
        {"a ladder file of 0 columns", {(dir_ / "ZEROCOLONNE.KOP").string()}, "n"},
    };
    for (const Case& c : cases) {
        put(esito_, "0");
        EXPECT_EQ(run(c.args), 1) << c.name;
        EXPECT_EQ(slurp(esito_), c.token) << c.name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "PROVA.awl"));
    EXPECT_FALSE(fs::exists(dir_ / "NONCE.awl"));
    EXPECT_EQ(slurp(dir_ / "ROTTO.awl"), "earlier good list");
    EXPECT_EQ(slurp(dir_ / "SE.awl"), good_);
    EXPECT_EQ(slurp(dir_ / "LINK.KOP"), good_);
    EXPECT_EQ(fs::hard_link_count(dir_ / "LINK.KOP"), 2u);
    EXPECT_FALSE(fs::exists(dir_ / "ZERORIGHE.awl"));
    EXPECT_FALSE(fs::exists(dir_ / "ZEROCOLONNE.awl"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 9) << "no stray files";
}

TEST_F(Travessa, RowErrorNamesTheRowAndKeepsTheTextBeforeIt) {
    put(dir_ / "A.KOP", kopFile({"H I0.0 --> =Q0.0", "H I0.1 -->", "H"}));
    EXPECT_EQ(run({(dir_ / "A.KOP").string()}), 2);
    EXPECT_EQ(slurp(esito_), "2");
    EXPECT_EQ(slurp(dir_ / "A.awl"),
              "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE= \r\n\r\nBEGIN\r\nNETWORK 1 \r\nLD I0.0\r\n= Q0.0\r\n\r\n"
              "NETWORK 2 \r\nLD I0.1\r\n");
}

TEST_F(Travessa, ADiagramWithoutOutputsYetIsWalkedNotRefused) {
    // Three columns, as the editor saves a rung whose output is not placed yet.
    std::string narrow = "2\r\n3\r\n";
    const std::vector<std::string> lines = splitLines(kopFile({"H* I0.0 -", "H"}));
    for (int cell : {0, 1, 2, 20, 21, 22})
        for (int f = 0; f < 14; ++f)
            narrow += lines[2 + std::size_t(cell) * 14 + std::size_t(f)] + "\r\n";
    put(dir_ / "A.KOP", narrow);
    EXPECT_EQ(run({(dir_ / "A.KOP").string()}), 1);
    EXPECT_EQ(slurp(esito_), "1");
}

TEST_F(Travessa, AResultFileThatCannotBeWrittenIsReportedAsFailure) {
    put(dir_ / "PROVA.KOP", good_);
    std::ostringstream err;
    EXPECT_EQ(runTravessa({(dir_ / "PROVA.KOP").string()}, (dir_ / "nessuna" / "conver.err").string(), err),
              1);
    EXPECT_EQ(err.str(), "travessa: impossibile scrivere il file di esito " +
                             (dir_ / "nessuna" / "conver.err").string() +
                             ". La cartella non esiste. Avviare travessa da una cartella propria.\n");
}

// A ladder file that a classmate replaced by a named pipe gives "n" at once, and the reason on the
// error output, whose last line the ladder editor shows under the token. The run is in a child
// that a reading waiting for a writer would not survive.
TEST_F(Travessa, ALadderFileThatIsAPipeGivesNAtOnceWithTheReason) {
    const fs::path kop = dir_ / "A.KOP";
    ASSERT_EQ(::mkfifo(kop.c_str(), 0644), 0);
    test_children::ChildRun run([&]() -> std::string {
        test_children::limitThisChild(10);
        std::ostringstream err;
        const int code = runTravessa({kop.string()}, esito_.string(), err);
        std::string token;
        brenvik::test_files::readBack(esito_.string(), token);
        const std::string told = "travessa: impossibile leggere il file KOP " + kop.string() +
                                 "\nIl nome non indica un file ordinario.\n";
        if (code != 1 || token != "n" || err.str() != told)
            return "exit code " + std::to_string(code) + ", token " + token + ", error output:\n" + err.str();
        return {};
    });
    EXPECT_EQ(run.report(), "");
    EXPECT_FALSE(fs::exists(dir_ / "A.awl"));
}

// A ladder file at its bound is read and converted at once, whether a diagram followed by empty
// lines or the most cells the bound holds; one byte more gives "n" and the reason on the error
// output, and no instruction list. Each run is in a child held to a time and a memory limit.
TEST_F(Travessa, ALadderFileAtItsBoundIsConvertedAndOneByteMoreGivesNWithTheReason) {
    std::string padded = good_;
    padded.resize(ladder::kMaxLadderFileBytes, '\n');
    struct Shape {
        const char* name;
        std::string bytes;
    };
    const Shape shapes[] = {
        {"a diagram and empty lines", padded},
        {"the most cells", ladder::test::mostCellsLadderFile(ladder::kMaxLadderFileBytes)},
    };
    const fs::path kop = dir_ / "A.KOP";
    for (const Shape& shape : shapes) {
        for (const std::size_t extra : {0, 1}) {
            SCOPED_TRACE(std::string(shape.name) + (extra ? ", one byte more" : ""));
            const std::string bytes = shape.bytes + std::string(extra, '\n');
            put(kop, bytes);
            fs::remove(dir_ / "A.awl");
            const ConversionOutcome converted = convertLadder(shape.bytes);
            test_children::ChildRun run([&]() -> std::string {
                test_children::limitThisChild(20, std::size_t(256) << 20);
                std::ostringstream err;
                const int code = runTravessa({kop.string()}, esito_.string(), err);
                std::string token, awl;
                brenvik::test_files::readBack(esito_.string(), token);
                const bool written = brenvik::test_files::readBack((dir_ / "A.awl").string(), awl);
                const std::string told = "travessa: impossibile leggere il file KOP " + kop.string() +
                                         "\nIl file supera la dimensione consentita (512 KiB).\n";
                if (extra ? code != 1 || token != "n" || err.str() != told || written
                          : token != converted.token() || awl != converted.awlText || !err.str().empty())
                    return "exit code " + std::to_string(code) + ", token " + token + ", error output:\n" +
                           err.str();
                return {};
            });
            EXPECT_EQ(run.report(), "");
        }
    }
}

// What a run in a forked child gave: its exit code and its error output.
struct ChildRun {
    int exitCode = -1;
    std::string err;
};

// Runs travessa on `kop` in a forked child, as a second user (uid and gid 65533) when the tests
// run as root.
ChildRun runAsStudent(const std::string& kop, const fs::path& resultPath) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(test_children::kChildSeconds);
        ::close(out[0]);
        if (::geteuid() == 0 && !brenvik::test_users::become(65533)) ::_exit(200);
        std::ostringstream err;
        const int code = runTravessa({kop}, resultPath.string(), err);
        const std::string text = err.str();
        if (::write(out[1], text.data(), text.size()) != ssize_t(text.size())) ::_exit(201);
        ::_exit(code);
    }
    ::close(out[1]);
    ChildRun run;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        run.err.append(buf, std::size_t(n));
    ::close(out[0]);
    int status = -1;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

// An instruction-list file the student cannot write keeps its token (a converted diagram gives
// "n", one with an error its row) and is told on the error output with the reason, in the report
// the ladder editor lays out for its listing, each of its lines whole; the file stays as it was.
// No dialog named that file: it is written only as a new file or over a regular file of her own,
// so a classmate's 0666 file planted under its name, a hard link there to a file of his or a link
// (his or hers) is refused too, in a folder everybody may write (sticky, as /tmp) and in a class
// folder of her group alike; her own earlier listing is replaced. Each refusal names the way out,
// her ladder file under another name, and followed it converts.
TEST_F(Travessa, AnInstructionListThatCannotBeWrittenIsToldWithItsReason) {
    const bool root = ::geteuid() == 0;
    const uid_t student = root ? 65533 : ::geteuid();
    const fs::path shared = dir_ / "shared", earlier = dir_ / "earlier.awl";
    fs::create_directories(shared);
    put(earlier, "earlier list");
    const fs::path awl = shared / "prova.awl";
    struct Case {
        const char* name;
        std::function<void()> plant; // puts what stands at prova.awl
        int error;                   // 0: written
        std::string kop;
        std::string token;
        int exitCode;
        bool classmate; // needs another user, who exists only for root
    };
    const auto give = [&](uid_t owner, mode_t mode) {
        put(awl, "earlier list");
        ASSERT_EQ(::chown(awl.c_str(), owner, owner), 0);
        ASSERT_EQ(::chmod(awl.c_str(), mode), 0);
    };
    const auto link = [&](uid_t owner) {
        fs::create_symlink(earlier, awl);
        ASSERT_EQ(::lchown(awl.c_str(), owner, owner), 0);
    };
    const auto hardLink = [&](uid_t owner) {
        const fs::path his = dir_ / "his.awl";
        fs::remove(his);
        put(his, "earlier list");
        ASSERT_EQ(::chown(his.c_str(), owner, owner), 0);
        ASSERT_EQ(::link(his.c_str(), awl.c_str()), 0);
    };
    const std::string rowError = kopFile({"H I0.0 --> =Q0.0", "H I0.1 -->", "H"});
    const Case cases[] = {
        {"a read-only file", [&] { give(student, 0444); }, EACCES, good_, "n", 1, false},
        {"a folder", [&] { fs::create_directories(awl / "x"); }, EISDIR, good_, "n", 1, false},
        {"another user's link", [&] { link(65534); }, ELOOP, good_, "n", 1, true},
        {"her own link", [&] { link(student); }, ELOOP, good_, "n", 1, false},
        {"another user's 0666 file", [&] { give(65534, 0666); }, kNotHerFile, good_, "n", 1, true},
        {"a hard link to another user's file", [&] { hardLink(65534); }, kNotHerFile, good_, "n", 1, true},
        {"a read-only file beside a diagram with an error", [&] { give(student, 0444); }, EACCES, rowError,
         "2", 2, false},
        {"another user's 0666 file beside a diagram with an error", [&] { give(65534, 0666); }, kNotHerFile,
         rowError, "2", 2, true},
        {"her own earlier listing", [&] { give(student, 0644); }, 0, good_, "0", 0, false},
        {"no listing", [] {}, 0, good_, "0", 0, false},
    };
    for (const mode_t mode : {mode_t(01777), mode_t(02770)}) {
        if (mode == 02770 && !root) continue; // a class folder of her group needs her to be another user
        if (root) { // a folder of the school's; where she runs the tests, one of her own
            ASSERT_EQ(::chown(shared.c_str(), 0, student), 0);
        }
        ASSERT_EQ(::chmod(shared.c_str(), mode), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == 01777 ? ", sticky folder" : ", class folder"));
            if (c.classmate && !root) continue;
            fs::remove_all(awl);
            fs::remove(shared / "conver.err");
            c.plant();
            put(shared / "prova.KOP", c.kop);
            const ChildRun run = runAsStudent((shared / "prova.KOP").string(), shared / "conver.err");
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_EQ(slurp(shared / "conver.err"), c.token);
            if (c.error == 0) {
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(slurp(awl).rfind("ORGANIZATION_BLOCK MAIN:OB1\r\n", 0), 0u);
                continue;
            }
            // Each line whole, however long: a reason of more than a listing line stays on one.
            EXPECT_EQ(run.err, "travessa: impossibile scrivere il file AWL prova.awl\nnella cartella " +
                                   shared.string() + "\n" + cp1252ToUtf8(saveFailureReason(c.error)) +
                                   "\nPer salvare il lavoro scegliere un altro nome per il file KOP, poi "
                                   "avviare di nuovo travessa.\n");
            if (!fs::is_directory(awl)) {
                EXPECT_EQ(slurp(awl), "earlier list");
            }
            // The way out followed: her ladder file under another name gives the listing another.
            put(shared / "prova2.KOP", c.kop);
            const ChildRun again = runAsStudent((shared / "prova2.KOP").string(), shared / "conver.err");
            const ConversionOutcome converted = convertLadder(c.kop);
            EXPECT_EQ(again.exitCode, converted.failedRow);
            EXPECT_EQ(slurp(shared / "conver.err"), converted.token());
            EXPECT_EQ(again.err, "");
            EXPECT_EQ(slurp(shared / "prova2.awl"), converted.awlText);
            fs::remove(shared / "prova2.KOP");
            fs::remove(shared / "prova2.awl");
        }
    }
    if (!root)
        GTEST_SKIP() << "the classmate's files and the class folder exist only when the tests run as root";
}

// Her listing shared with the teacher by an ACL, as her diagram is, written again where that ACL
// cannot be given (no room for it on the disk): converted as ever, token "0" and exit code 0, and
// one line on the error output says that its mode bits alone now say who may read it, in these
// words, whole. A run that keeps the ACL says nothing. Each run in a child.
TEST_F(Travessa, AListingThatLosesItsAclIsWrittenAndToldInOneLine) {
    const fs::path kop = dir_ / "prova.KOP", awl = dir_ / "prova.awl";
    put(kop, good_);
    put(awl, "earlier list");
    for (const fs::path& path : {kop, awl}) {
        const int given = test_acl::setAcl(path.string(), "u::rw,u:65530:r,g::-,m::r,o::-");
        if (given == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
        ASSERT_EQ(given, 0);
    }
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "the ACL not given" : "the ACL given");
        put(awl, "earlier list");
        test_children::ChildRun student([&]() -> std::string {
            if (lost && !test_syscalls::filterSyscall(SYS_fsetxattr, ENOSPC)) return "no seccomp filter";
            std::ostringstream err;
            const int code = runTravessa({kop.string()}, esito_.string(), err);
            return std::to_string(code) + "|" + err.str();
        });
        const std::string report = student.report();
        if (report == "no seccomp filter") GTEST_SKIP() << report;
        EXPECT_EQ(report, "0|" + (lost ? "travessa: scritto il file AWL " + awl.string() +
                                             ". L'ACL del file non \xC3\xA8 stata mantenuta: ora solo i "
                                             "permessi del file dicono chi pu\xC3\xB2 leggerlo.\n"
                                       : std::string()));
        EXPECT_EQ(slurp(esito_), "0");
        EXPECT_EQ(slurp(awl).rfind("ORGANIZATION_BLOCK MAIN:OB1\r\n", 0), 0u);
    }
}

// On a full disk her listing is told with the reason and the way out that works there: room made on
// the disk, or her ladder file in a folder on another disk, then travessa run again. The token
// finds no room either and is told with its reason. Room made, the same run converts. The full
// disk is a child whose every write finds it full.
TEST_F(Travessa, AListingOnAFullDiskNamesRoomOrAnotherDiskAndConvertsOnceThereIsRoom) {
    const fs::path kop = dir_ / "prova.KOP", awl = dir_ / "prova.awl";
    put(kop, good_);
    test_children::ChildRun full([&]() -> std::string {
        if (!test_syscalls::filterSyscall(SYS_pwrite64, ENOSPC)) return "no seccomp filter";
        std::ostringstream err;
        const int code = runTravessa({kop.string()}, esito_.string(), err);
        return std::to_string(code) + "|" + err.str();
    });
    const std::string report = full.report();
    if (report == "no seccomp filter") GTEST_SKIP() << report;
    const std::string noRoom = "Disco pieno: non c'\xC3\xA8 spazio per il file.";
    EXPECT_EQ(report, "1|" +
                          ladder::awlNotWrittenReport(
                              ladder::kConverterWriter, awl.string(),
                              noRoom + "\nPer salvare il lavoro liberare spazio sul disco o scegliere una "
                                       "cartella su un altro disco per il file KOP, poi avviare di nuovo "
                                       "travessa.") +
                          "travessa: impossibile scrivere il file di esito " + esito_.string() + ". " +
                          noRoom + "\n");
    EXPECT_FALSE(fs::exists(awl));
    EXPECT_EQ(run({kop.string()}), 0);
    EXPECT_EQ(slurp(esito_), "0");
    EXPECT_EQ(slurp(awl), convertLadder(good_).awlText);
}

// A ladder file the student may not read gives "n" and the reason in UTF-8, which the ladder
// editor's listing shows as it is: the accented letter of the permission reason stays one.
TEST_F(Travessa, ALadderFileTheStudentMayNotReadIsToldInUtf8) {
    const fs::path kop = dir_ / "chiuso.KOP";
    put(kop, good_);
    ASSERT_EQ(::chmod(kop.c_str(), 0), 0);
    fs::create_directories(dir_ / "shared");
    ASSERT_EQ(::chmod((dir_ / "shared").c_str(), 01777), 0); // where the student leaves the result
    const ChildRun run = runAsStudent(kop.string(), dir_ / "shared" / "conver.err");
    const std::string reason = "Permesso negato: il file non si pu\xC3\xB2 leggere.";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "travessa: impossibile leggere il file KOP " + kop.string() + "\n" + reason + "\n");
    EXPECT_EQ(ladder::errorListing(kop.string(), "n", run.err),
              "- ERRORI NEL FILE  " + kop.string() + " -\r\nal Network n\r\n" + reason);
}

TEST_F(Travessa, AStaleTokenNeverPassesForTheResultOfARunThatCannotWriteIt) {
    put(esito_, "0"); // an earlier run's success
    put(dir_ / "A.KOP", good_);
    // The run cannot open any further file, so no save can be made: it runs in a child whose
    // exit code says whether it failed as told (1) and named the result file.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(test_children::kChildSeconds);
        const rlimit noMoreFiles{3, 3};
        std::ostringstream err;
        const bool told = ::setrlimit(RLIMIT_NOFILE, &noMoreFiles) == 0 &&
                          runTravessa({(dir_ / "A.KOP").string()}, esito_.string(), err) == 1 &&
                          err.str().find("conver.err") != std::string::npos;
        ::_exit(told ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(fs::exists(esito_));
}

// A diagram of `networks` networks that each convert to as long a text as a cell allows: 17
// contacts and a coil on the longest operands, then the sketched row `last` when given, in lines as
// short as travessa reads them (LF, an empty line for 0, the area without its padding). Its
// instruction list is longer than the ladder file.
std::string longListLadderFile(int networks, const std::string& last = {}) {
    std::string row = "H";
    for (int contact = 0; contact < 17; ++contact)
        row += " I0.0";
    std::vector<std::string> rows(std::size_t(networks), row + " --> =Q0.0");
    if (!last.empty()) rows.push_back(last);
    std::vector<Cella_KOP> cells;
    for (const std::string& sketched : rows)
        for (Cella_KOP cell : converter::test::sketchRow(sketched)) {
            if (cell.codice == CONTATTO_APERTO || cell.codice == BOBINA) cell.byte = cell.bit = -32768;
            cells.push_back(cell);
        }
    std::string compact;
    for (std::string line : splitLines(converter::test::kopFileOf(cells, int(rows.size()), kGridColumns))) {
        if (line == "0") line.clear();
        if (line.starts_with('"')) line = line.substr(0, line.find(' ')) + '"';
        compact += line + "\n";
    }
    return compact;
}

// travessa writes no instruction list longer than the ladder editor's listing and the simulator's
// Apri take: the most networks whose list fits are converted and written; one network more, within
// the ladder file's own bound, gives "n" (or the number of a failing row after them) with the
// reason in the report the ladder editor shows, and nothing is written.
TEST_F(Travessa, WritesNoInstructionListLongerThanItsReadersTake) {
    static_assert(ladder::kMaxAwlListingBytes <= kMaxProjectFileBytes, "the simulator opens what it lists");
    const auto listLength = [](int networks) {
        return convertLadder(longListLadderFile(networks)).awlText.size();
    };
    int fits = 1; // the most networks whose list fits
    for (int step = 512; step > 0; step /= 2)
        if (listLength(fits + step) <= ladder::kMaxAwlListingBytes) fits += step;
    ASSERT_LE(longListLadderFile(fits + 1, "H*").size(), ladder::kMaxLadderFileBytes);
    const fs::path kop = dir_ / "lungo.KOP", awl = dir_ / "lungo.awl";
    struct Case {
        const char* name;
        std::string bytes;
        std::string token;
        int exitCode;
    };
    const Case cases[] = {
        {"the most networks that fit", longListLadderFile(fits), "0", 0},
        {"one network more", longListLadderFile(fits + 1), "n", 1},
        {"one network more, then a row that fails", longListLadderFile(fits + 1, "H*"),
         std::to_string(fits + 2), std::min(fits + 2, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(awl);
        put(kop, c.bytes);
        std::ostringstream err;
        EXPECT_EQ(runTravessa({kop.string()}, esito_.string(), err), c.exitCode);
        EXPECT_EQ(slurp(esito_), c.token);
        if (c.exitCode == 0) {
            EXPECT_EQ(err.str(), "");
            EXPECT_EQ(slurp(awl), convertLadder(c.bytes).awlText);
        } else {
            EXPECT_EQ(err.str(),
                      ladder::awlNotWrittenReport(ladder::kConverterWriter, awl.string(),
                                                  "Il file supera la dimensione consentita (128 KiB)."));
            EXPECT_FALSE(fs::exists(awl));
        }
    }
}

TEST_F(Travessa, RowNumbersBeyondAByteStillExitAsFailure) {
    std::vector<std::string> rows(299, ".");
    rows.front() = "H I0.0 --> =Q0.0";
    rows.push_back("H*");
    put(dir_ / "A.KOP", kopFile(rows));
    EXPECT_EQ(run({(dir_ / "A.KOP").string()}), 255);
    EXPECT_EQ(slurp(esito_), "300");
}

TEST_F(Travessa, GoldenDiagramMatchesByteForByte) {
    const fs::path data = fs::path(BRENVIK_TEST_DATA) / "converter" / "mixed";
    fs::copy_file(data / "PROVA.KOP", dir_ / "PROVA.KOP");
    EXPECT_EQ(run({(dir_ / "PROVA.KOP").string()}), 0);
    EXPECT_EQ(slurp(esito_), "0");
    EXPECT_EQ(slurp(dir_ / "PROVA.awl"), slurp(data / "PROVA.awl"));

    // The simulator opens and compiles what was written.
    CodeAWL code;
    const CompileOutcome compiled = compileAwlText(code, slurp(dir_ / "PROVA.awl"));
    EXPECT_TRUE(compiled.ok) << compiled.listing;
}

#ifdef TRAVESSA_PROGRAM
TEST_F(Travessa, ProgramTakesAPathWithBlanksAndWritesTheResultInItsCurrentFolder) {
    fs::create_directories(dir_ / "mie prove");
    put(dir_ / "mie prove" / "a b.KOP", good_);
    const std::string cmd =
        "cd '" + dir_.string() + "' && '" TRAVESSA_PROGRAM "' 'mie prove/a b.KOP' > out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(dir_ / "conver.err"), "0");
    EXPECT_TRUE(fs::exists(dir_ / "mie prove" / "a b.awl"));
    EXPECT_EQ(slurp(dir_ / "out.txt"), "") << "the program prints nothing";

    const std::string two = "cd '" + dir_.string() + "' && '" TRAVESSA_PROGRAM "' mie prove/a b.KOP";
    const int status = std::system(two.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(slurp(dir_ / "conver.err"), "s");
}

// The program run as the student (uid and gid 65533 when the tests run as root, in the groups
// `groups` too) under `umask`, in `folder`, on `kop`, its error output going to `errors`: its exit
// code, or -1.
int runProgramAsStudent(mode_t umask, const fs::path& folder, const fs::path& kop, const fs::path& errors,
                        std::vector<gid_t> groups = {}) {
    groups.insert(groups.begin(), 65533);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(test_children::kChildSeconds); // kept through the exec
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(203);
        if (::geteuid() == 0 && !brenvik::test_acl::become({65533, groups})) ::_exit(200);
        ::umask(umask);
        if (::chdir(folder.c_str()) != 0) ::_exit(201);
        ::execl(TRAVESSA_PROGRAM, "travessa", kop.c_str(), static_cast<char*>(nullptr));
        ::_exit(202);
    }
    int status = -1;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// No dialog named the instruction list, so a file of hers under its name keeps none of its rights
// beyond a new file's or her ladder file's. Under her umask 077, in a class folder of her group,
// her file of 0640 that a classmate hard-linked or moved to the listing's name beside her private
// ladder file gets the listing with no rights for the group or others, and the other name of the
// linked file keeps its text. In a folder she may not write, where the listing could only be
// written into the file under its name, her file linked there is left as it is, with its text and
// rights (token "n", exit 1, the reason on the error output), while her own earlier listing there
// is written. Her own earlier listing of 0640 stays 0640 beside her ladder file of 0640 that she
// shares with it, under either umask; beside her private one it is private, under the umask 022
// too; a new listing under the umask 077 is 0600.
TEST_F(Travessa, AListingOverAnotherFileOfHersGetsNoRightsBeyondANewFiles) {
    const bool root = ::geteuid() == 0;
    const uid_t student = root ? 65533 : ::geteuid();
    const fs::path shared = dir_ / "shared", closed = dir_ / "chiusa";
    const fs::path other = shared / "altro.AWL";
    const auto hers = [&](const fs::path& path, const std::string& text, mode_t mode) {
        put(path, text);
        ASSERT_EQ(::chown(path.c_str(), student, student), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    const auto link = [&](const fs::path& awl) { ASSERT_EQ(::link(other.c_str(), awl.c_str()), 0); };
    const auto earlier = [&](const fs::path& awl) { hers(awl, "earlier list", 0640); };
    const struct Case {
        const char* what;
        const fs::path& folder;                     // of the ladder file and its listing
        std::function<void(const fs::path&)> plant; // puts what stands at the listing's name
        mode_t umask;
        mode_t kop;     // her ladder file's mode
        mode_t listing; // the listing's mode afterwards; 0: not written, her other file kept
    } cases[] = {
        {"her 0640 file hard-linked at its name", shared, link, 077, 0600, 0600},
        {"her 0640 file moved to its name", shared,
         [&](const fs::path& awl) { ASSERT_EQ(::rename(other.c_str(), awl.c_str()), 0); }, 077, 0600, 0600},
        {"her 0640 file hard-linked at its name in a folder she may not write", closed, link, 077, 0600, 0},
        {"her own earlier 0640 listing in a folder she may not write", closed, earlier, 077, 0600, 0600},
        {"her own earlier 0640 listing, under the umask 022", shared, earlier, 022, 0600, 0600},
        {"her own earlier 0640 listing, under the umask 022, beside her 0640 ladder file", shared, earlier,
         022, 0640, 0640},
        {"her own earlier 0640 listing beside her 0640 ladder file", shared, earlier, 077, 0640, 0640},
        {"no listing", shared, [](const fs::path&) {}, 077, 0640, 0600},
    };
    if (test_acl::setAcl(dir_.string(), "u::rwx,g::r-x,o::r-x") == EOPNOTSUPP)
        GTEST_SKIP() << "the file system of the tests has no ACLs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(shared);
        fs::remove_all(closed);
        fs::create_directories(shared);
        fs::create_directories(closed);
        ASSERT_EQ(::chown(shared.c_str(), uid_t(-1), root ? student : ::getegid()), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
        const fs::path kop = c.folder / "prova.KOP", awl = c.folder / "prova.awl";
        hers(kop, good_, c.kop);
        hers(other, "altro", 0640);
        c.plant(awl);
        ASSERT_EQ(::chmod(closed.c_str(), 0555), 0);
        const bool written = c.listing != 0;
        EXPECT_EQ(runProgramAsStudent(c.umask, shared, kop, dir_ / "errori.txt"), written ? 0 : 1);
        EXPECT_EQ(slurp(shared / "conver.err"), written ? "0" : "n");
        if (written) {
            EXPECT_EQ(slurp(awl).rfind("ORGANIZATION_BLOCK MAIN:OB1\r\n", 0), 0u);
            EXPECT_EQ(slurp(dir_ / "errori.txt"), "");
        } else {
            EXPECT_EQ(slurp(awl), "altro");
            EXPECT_EQ(slurp(dir_ / "errori.txt"),
                      ladder::awlNotWrittenReport(ladder::kConverterWriter, awl.string(),
                                                  cp1252ToUtf8(saveFailureReason(kHasOtherNames)) +
                                                      "\nPer salvare il lavoro scegliere un'altra cartella "
                                                      "per il file KOP, poi avviare di nuovo travessa."));
            // The way out followed: her ladder file in a folder that takes her files.
            hers(shared / "prova.KOP", good_, c.kop);
            EXPECT_EQ(runProgramAsStudent(c.umask, shared, shared / "prova.KOP", dir_ / "errori.txt"), 0);
            EXPECT_EQ(slurp(shared / "prova.awl"), convertLadder(good_).awlText);
        }
        struct stat listing {};
        ASSERT_EQ(::stat(awl.c_str(), &listing), 0);
        EXPECT_EQ(listing.st_uid, student);
        EXPECT_EQ(listing.st_mode & 07777, written ? c.listing : 0640u)
            << "mode 0" << std::oct << (listing.st_mode & 07777);
        if (fs::exists(other)) {
            EXPECT_EQ(slurp(other), "altro");
        }
        ASSERT_EQ(::chmod(closed.c_str(), 0755), 0);
    }
}

// The listing carries the whole access of what it comes from, never mode bits alone: a new one gets
// what the folder gives any program's new file (its default ACL lets the teacher read it, whatever
// her umask) as far as her diagram allows, and one written over her earlier listing keeps nobody's
// right that her diagram kept from them: a classmate's move of her class-group file over her
// private listing gives the class nothing of her teacher-group diagram, and a listing shared with
// the teacher by an ACL, like its diagram, stays his to read. She, the teacher and the classmate
// share the class group; she and the teacher a group of their own.
TEST_F(Travessa, AListingCarriesTheGroupAndAclOfWhatItComesFrom) {
    if (::geteuid() != 0) GTEST_SKIP() << "other users exist only when the tests run as root";
    constexpr gid_t kClass = 3000, kDuo = 3100;
    const test_acl::User teacher{65530, {65530, kClass, kDuo}}, classmate{65534, {65534, kClass}};
    const char* const kForTeacher = "u::rw,u:65530:r,g::-,m::r,o::-";
    const fs::path shared = dir_ / "classe", kop = shared / "prova.KOP", awl = shared / "prova.awl",
                   other = shared / "altro.awl";
    const auto hers = [&](const fs::path& path, gid_t group, mode_t mode, const char* acl) {
        put(path, path == kop ? good_ : "her old text");
        ASSERT_EQ(::chown(path.c_str(), 65533, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if (*acl != '\0') {
            ASSERT_EQ(test_acl::setAcl(path.string(), acl), 0);
        }
    };
    const struct Case {
        const char* what;
        gid_t kopGroup;
        const char* kopAcl;
        const char* listingAcl; // her earlier listing's (nullptr: none; "": private, of the class group)
        bool moved;             // her class-group file (0664) moved over it
        const char* folderAcl;
        const char* readers; // t: the teacher, c: the classmate
    } cases[] = {
        {"a new listing of her diagram in a folder whose default ACL lets the teacher read", kClass,
         kForTeacher, nullptr, false, "u::rwx,u:65530:rx,g::-,m::rx,o::-", "t"},
        {"her teacher-group diagram, her class-group file moved over her private listing", kDuo, "", "", true,
         "", ""},
        {"a listing shared with the teacher by an ACL, like its diagram", kClass, kForTeacher, kForTeacher,
         false, "", "t"},
    };
    if (test_acl::setAcl(dir_.string(), "u::rwx,g::r-x,o::r-x") == EOPNOTSUPP)
        GTEST_SKIP() << "the file system of the tests has no ACLs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(shared);
        fs::create_directories(shared);
        ASSERT_EQ(::chown(shared.c_str(), 0, kClass), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
        hers(kop, c.kopGroup, 0640, c.kopAcl);
        hers(other, kClass, 0664, "");
        if (c.listingAcl) hers(awl, kClass, 0600, c.listingAcl);
        if (c.moved) {
            ASSERT_EQ(::rename(other.c_str(), awl.c_str()), 0);
        }
        if (*c.folderAcl != '\0') {
            ASSERT_EQ(test_acl::setAcl(shared.string(), c.folderAcl, true), 0);
        }
        EXPECT_EQ(runProgramAsStudent(077, shared, kop, dir_ / "errori.txt", {kClass, kDuo}), 0);
        EXPECT_EQ(slurp(shared / "conver.err"), "0");
        EXPECT_EQ(slurp(awl).rfind("ORGANIZATION_BLOCK MAIN:OB1\r\n", 0), 0u);
        std::string readers;
        for (const auto& [letter, user] : {std::pair{'t', teacher}, {'c', classmate}})
            if (test_acl::reads(awl.string(), user)) readers += letter;
        EXPECT_EQ(readers, c.readers);
    }
}

// A classmate's token left in a folder everybody may write, with the sticky bit, is his: she may
// neither remove nor replace it, nor his link, pipe or folder under its name. Her run there still
// writes her listing, leaves his entry as it was, tells on the error output what the name holds and
// where to run instead, and exits non-zero (the row of a row error, else 1); run from a folder of
// her own, as told, it leaves her token there. In a class folder of her group, without the sticky
// bit, her token replaces his as any earlier one. In a folder she may not write at all, his file is
// not what refused her: the save's own reason is told, with the same way out.
TEST_F(Travessa, AClassmatesTokenNeverStopsHerConversion) {
    if (::geteuid() != 0) GTEST_SKIP() << "other users exist only when the tests run as root";
    constexpr uid_t kStudent = 65533, kClassmate = 65534;
    const fs::path classe = dir_ / "classe", closed = dir_ / "chiusa", hers = dir_ / "sua";
    const std::string rowError = kopFile({"H I0.0 --> =Q0.0", "H I0.1 -->", "H"});
    const std::string anotherUsers = "Il nome indica un file di un altro utente, che non si pu\xC3\xB2 "
                                     "sostituire: avviare travessa da una cartella propria.";
    const auto runElsewhere = [](int error) {
        return cp1252ToUtf8(saveFailureReason(error)) + " Avviare travessa da una cartella propria.";
    };
    using brenvik::test::Planted;
    const struct Case {
        const char* what;
        const fs::path& folder; // where she runs travessa, his entry there
        mode_t mode;            // of that folder, which root owns, of her group
        const fs::path& kopFolder;
        std::string kop;
        Planted his; // under the token's name: his token, else his link, pipe or folder
        int exitCode;
        std::string token;  // her run's
        std::string reason; // told on the error output; empty: her token replaces his
    } cases[] = {
        {"a sticky folder", classe, 01777, classe, good_, Planted::File, 1, "0", anotherUsers},
        {"a sticky folder, a diagram with an error on its second row", classe, 01777, classe, rowError,
         Planted::File, 2, "2", anotherUsers},
        {"a sticky folder, his link", classe, 01777, classe, good_, Planted::Link, 1, "0",
         runElsewhere(ELOOP)},
        {"a sticky folder, his pipe", classe, 01777, classe, good_, Planted::Pipe, 1, "0",
         runElsewhere(kNotARegularFile)},
        {"a sticky folder, his folder", classe, 01777, classe, good_, Planted::Folder, 1, "0",
         runElsewhere(EISDIR)},
        {"a class folder of her group", classe, 02770, classe, good_, Planted::File, 0, "0", ""},
        {"a folder she may not write", closed, 0755, hers, good_, Planted::File, 1, "0",
         runElsewhere(EACCES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& folder : {classe, closed, hers}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        ASSERT_EQ(::chown(classe.c_str(), 0, kStudent), 0);
        ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
        ASSERT_EQ(::chown(hers.c_str(), kStudent, kStudent), 0);
        const fs::path token = c.folder / "conver.err", kop = c.kopFolder / "prova.KOP",
                       awl = c.kopFolder / "prova.awl";
        if (c.his == Planted::File) {
            put(token, "7"); // his run's: a row error
            ASSERT_EQ(::chmod(token.c_str(), 0644), 0);
        } else {
            ASSERT_TRUE(brenvik::test::plant(token.string(), c.his, false, "suo.err"));
        }
        ASSERT_EQ(::lchown(token.c_str(), kClassmate, kClassmate), 0);
        struct stat before {};
        ASSERT_EQ(::lstat(token.c_str(), &before), 0);
        put(kop, c.kop);
        ASSERT_EQ(::chown(kop.c_str(), kStudent, kStudent), 0);

        EXPECT_EQ(runProgramAsStudent(022, c.folder, kop, dir_ / "errori.txt"), c.exitCode);
        EXPECT_EQ(slurp(awl), convertLadder(c.kop).awlText);
        const bool replaced = c.reason.empty();
        EXPECT_EQ(
            slurp(dir_ / "errori.txt"),
            replaced ? "" : "travessa: impossibile scrivere il file di esito conver.err. " + c.reason + "\n");
        if (replaced) {
            EXPECT_EQ(slurp(token), c.token);
            continue;
        }
        struct stat left {};
        ASSERT_EQ(::lstat(token.c_str(), &left), 0);
        EXPECT_EQ(left.st_uid, kClassmate);
        EXPECT_EQ(left.st_ino, before.st_ino);
        EXPECT_EQ(left.st_mode, before.st_mode);
        if (c.his == Planted::File) {
            EXPECT_EQ(slurp(token), "7");
        }
        // The way out followed.
        EXPECT_EQ(runProgramAsStudent(022, hers, kop, dir_ / "errori.txt"), c.token == "0" ? 0 : 2);
        EXPECT_EQ(slurp(hers / "conver.err"), c.token);
        EXPECT_EQ(slurp(dir_ / "errori.txt"), "");
    }
}
#endif

} // namespace
