// The end of an export: the instruction list the converter left in its folder goes beside the
// ladder file and into the listing, or the export says why it does not.
#include "ladder/core/export_result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/child_run.h"
#include "common/core/text_file.h"
#include "common/file_acl.h"
#include "common/planted_names.h"
#include "common/read_back.h"
#include "common/syscall_filter.h"
#include "common/test_folder.h"
#include "common/test_users.h"
#include "ladder/core/converter_report.h"

using namespace brenvik;
using namespace brenvik::ladder;
namespace fs = std::filesystem;

namespace {

ConverterOutcome exited(int exitCode, const std::string& token, const std::string& awl, int awlError = 0,
                        const std::string& says = {}) {
    ConverterOutcome run;
    run.exitCode = exitCode;
    run.result = token;
    run.says = says;
    run.awl = awl;
    run.awlError = awlError;
    return run;
}

TEST(ExportResult, TheConvertersInstructionListGoesBesideTheLadderFileOrTheExportSaysWhy) {
    const fs::path dir = brenvik::test::freshTestFolder("brenvik_export_result_");
    const std::string kop = (dir / "prova.KOP").string();
    const std::string awl = (dir / "prova.awl").string();
    const std::string heading = awlListingHeading(kop);
    const std::string partial = "NETWORK 1 \r\nLD I0.1\r\n";
    // A ladder file whose folder is gone, and the listing of an instruction list not written there.
    const std::string gone = (dir / "gone" / "prova.KOP").string();
    const auto notWrittenInGone = [&](const char* token) {
        return errorListing(gone, token,
                            awlNotWrittenReport(kEditorWriter, (dir / "gone" / "prova.awl").string(),
                                                "La cartella non esiste.\nPer salvare il lavoro scegliere "
                                                "un'altra cartella con \"Salva con nome\", poi esportare "
                                                "di nuovo lo schema."));
    };
    // The converter's run that could not write its instruction list in the run's own folder.
    const std::string runAwl = "/tmp/scalerno-Ab12Cd/schema/prova.awl";
    const std::string tooLong = "Il file supera la dimensione consentita (128 KiB).";
    const auto notWrittenInRun = [&](int exitCode, const std::string& token) {
        ConverterOutcome run =
            exited(exitCode, token, "", ENOENT,
                   "travessa: avviso\n" + awlNotWrittenReport(kConverterWriter, runAwl, tooLong));
        run.awlPath = runAwl;
        return run;
    };
    ConverterOutcome crashed = exited(0, "0", "LD I0.0\r\n");
    crashed.end = ConverterEnd::Crashed;
    struct Case {
        const char* name;
        std::string kop; // the ladder file exported
        ConverterOutcome run;
        ExportResult shown;
        const char* beside; // what the instruction list beside the ladder file holds afterwards
    };
    const Case cases[] = {
        {"converted",
         kop,
         exited(0, "0", "LD I0.0 // \xE8\r\n"),
         {true, heading + "LD I0.0 // \xC3\xA8\r\n", ""},
         "LD I0.0 // \xE8\r\n"},
        {"converted, but no instruction list was left",
         kop,
         exited(0, "0", "", ENOENT),
         {true, heading, "Errori nel file AWL\r\nIl file non esiste."},
         "earlier"},
        {"converted, but the instruction list is too long",
         kop,
         exited(0, "0", "", kTooLong),
         {true, heading, "Errori nel file AWL\r\nIl file supera la dimensione consentita (128 KiB)."},
         "earlier"},
        {"converted, but the folder beside is gone",
         gone,
         exited(0, "0", "LD I0.0\r\n"),
         {true, notWrittenInGone("n"), ""},
         "earlier"},
        {"a row failed: its networks before go beside",
         kop,
         exited(2, "2", partial),
         {true, errorListing(kop, "2"), ""},
         partial.c_str()},
        {"a row failed and the folder beside is gone",
         gone,
         exited(2, "2", partial),
         {true, notWrittenInGone("2"), ""},
         "earlier"},
        {"a row failed and no instruction list was left",
         kop,
         exited(2, "2", "", ENOENT, "travessa: disco pieno.\n"),
         {true, errorListing(kop, "2", "travessa: disco pieno."), ""},
         "earlier"},
        {"converted, but not written in the run's folder: told of the file beside",
         kop,
         notWrittenInRun(1, "n"),
         {true, errorListing(kop, "n", awlNotWrittenReport(kConverterWriter, awl, tooLong)), ""},
         "earlier"},
        {"a row failed, and its networks were not written in the run's folder",
         kop,
         notWrittenInRun(3, "3"),
         {true, errorListing(kop, "3", awlNotWrittenReport(kConverterWriter, awl, tooLong)), ""},
         "earlier"},
        {"a row failed, and its networks are too long to take",
         kop,
         exited(2, "2", "", kTooLong),
         {true, errorListing(kop, "2", awlNotWrittenReport(kEditorWriter, awl, tooLong)), ""},
         "earlier"},
        {"a row failed, and its networks could not be read back from the run's folder",
         kop,
         exited(2, "2", "", EIO),
         {true,
          errorListing(kop, "2", awlNotWrittenReport(kEditorWriter, awl, "Errore di lettura dal disco.")),
          ""},
         "earlier"},
        {"a crash",
         kop,
         crashed,
         {false, "", "Il convertitore travessa si \xE8 interrotto: esportazione non eseguita."},
         "earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFileAtomic(awl, "earlier"));
        const ExportResult shown = concludeExport(c.kop, {}, c.run);
        EXPECT_EQ(shown.showListing, c.shown.showListing);
        EXPECT_EQ(shown.listing, c.shown.listing);
        EXPECT_EQ(shown.message, c.shown.message);
        std::string kept;
        ASSERT_TRUE(brenvik::test_files::readBack(awl, kept));
        EXPECT_EQ(kept, c.beside);
    }
    fs::remove_all(dir);
}

// The instruction list an export puts beside the ladder file goes only into a new file or over her
// own: a classmate's 0666 file planted there beforehand, or a link, in a class folder or a sticky
// one, stays as it is and the export's listing tells why, with the token "n", and the way out.
TEST(ExportResult, TheListingBesideTheLadderFileGoesOnlyIntoANewFileOrHerOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "the classmate's names are planted only when the tests run as root";
    const fs::path dir = brenvik::test::freshTestFolder("brenvik_export_beside_");
    const std::string kop = (dir / "prova.KOP").string(), awl = (dir / "prova.awl").string();
    const struct Case {
        const char* what;
        brenvik::test::Planted kind;
        bool his;
        int error; // 0: written
    } cases[] = {
        {"his 0666 file", brenvik::test::Planted::File, true, kNotHerFile},
        {"his link", brenvik::test::Planted::Link, true, ELOOP},
        {"her own link", brenvik::test::Planted::Link, false, ELOOP},
        {"her own earlier listing", brenvik::test::Planted::File, false, 0},
    };
    for (const mode_t mode : {mode_t(02770), mode_t(01777)}) {
        ASSERT_EQ(::chown(dir.c_str(), 0, brenvik::test::kClassmate), 0);
        ASSERT_EQ(::chmod(dir.c_str(), mode), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == 01777 ? ", sticky folder" : ", class folder"));
            fs::remove(awl);
            ASSERT_TRUE(brenvik::test::plant(awl, c.kind, c.his, (dir / "altro.awl").string()));
            const ExportResult shown = concludeExport(kop, {}, exited(0, "0", "LD I0.0\r\n"));
            std::string left;
            ASSERT_TRUE(brenvik::test_files::readBack(awl, left) || c.kind == brenvik::test::Planted::Link);
            if (c.error == 0) {
                EXPECT_EQ(shown.listing, awlListingHeading(kop) + "LD I0.0\r\n");
                EXPECT_EQ(left, "LD I0.0\r\n");
                continue;
            }
            // His file, or his or her link, under the listing's name: the diagram saved under
            // another name and exported again gives the listing another one.
            const std::string wayOut =
                "\nPer salvare il lavoro scegliere un altro nome con \"Salva con nome\", "
                "poi esportare di nuovo lo schema.";
            EXPECT_EQ(shown.listing,
                      errorListing(kop, "n",
                                   awlNotWrittenReport(kEditorWriter, awl,
                                                       cp1252ToUtf8(saveFailureReason(c.error)) + wayOut)));
            if (c.kind == brenvik::test::Planted::File) {
                EXPECT_EQ(left, "pianta\r\n");
            }
            EXPECT_FALSE(fs::exists(dir / "altro.awl"));
        }
    }
    fs::remove_all(dir);
}

// Her listing shared with the teacher by an ACL, as its diagram is, written again where that ACL
// cannot be given (no room for it on the disk): listed as ever, also where the converter reports an
// error in a row (the networks before it are written all the same), and a message after the listing
// says that its mode bits alone now say who may read it. One that keeps its ACL says nothing.
TEST(ExportResult, AListingThatLosesItsAclIsListedAndToldSo) {
    const fs::path dir = brenvik::test::freshTestFolder("brenvik_export_acl_");
    const std::string kop = (dir / "prova.KOP").string(), awl = (dir / "prova.awl").string();
    const char* const kForTeacher = "u::rw,u:65530:r,g::-,m::r,o::-";
    ASSERT_TRUE(writeFileAtomic(kop, "diagram\r\n"));
    ASSERT_TRUE(writeFileAtomic(awl, "earlier\r\n"));
    for (const std::string& path : {kop, awl}) {
        const int given = test_acl::setAcl(path, kForTeacher);
        if (given == EOPNOTSUPP) GTEST_SKIP() << "the file system of the tests has no ACLs";
        ASSERT_EQ(given, 0);
    }
    std::string bytes;
    FileIdentity diagram;
    ASSERT_TRUE(readFileBytes(kop, bytes, kNoSizeBound, nullptr, &diagram));
    for (const auto& [errors, lost] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        SCOPED_TRACE(std::string(errors ? "a row failed, " : "converted, ") +
                     (lost ? "the ACL not given" : "the ACL given"));
        const std::string list = std::string("LD I") + (errors ? "1" : "0") + (lost ? ".1" : ".0") + "\r\n";
        const ConverterOutcome run = errors ? exited(2, "2", list) : exited(0, "0", list);
        const std::string listing = errors ? errorListing(kop, "2") : awlListingHeading(kop) + list;
        ASSERT_EQ(test_acl::setAcl(awl, kForTeacher), 0); // as her earlier listing had it
        brenvik::test_children::ChildRun student([&]() -> std::string {
            if (lost && !test_syscalls::filterSyscall(SYS_fsetxattr, ENOSPC)) return "no seccomp filter";
            const ExportResult shown = concludeExport(kop, diagram, run);
            if (shown.listing != listing) return "listing: " + shown.listing;
            return shown.message;
        });
        const std::string report = student.report();
        if (report == "no seccomp filter") GTEST_SKIP() << report;
        EXPECT_EQ(report, lost ? aclNotKeptNotice() : "");
        std::string written;
        ASSERT_TRUE(brenvik::test_files::readBack(awl, written));
        EXPECT_EQ(written, list);
    }
    fs::remove_all(dir);
}

// The export's listing is her diagram's work, so it may be as readable as the diagram, as it was
// saved. Run as her (umask 077) in a class folder of her group: her listing of 0640 beside her
// diagram of 0640 stays 0640; beside her private diagram, her hand-in (0664) that a classmate moved
// to the listing's name gets no rights for the group. In a classmate's folder (0755) that takes no
// file of hers, his hard link of her hand-in at the listing's name is left as it is, and the
// listing names the way out that works there: another folder.
TEST(ExportResult, AListingKeepsTheRightsItsDiagramSharesAndARefusalNamesAWayOut) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a classmate's folder and moves exist only when the tests run as root";
    const fs::path dir = brenvik::test::freshTestFolder("brenvik_export_rights_");
    const fs::path classFolder = dir / "classe", hisFolder = dir / "suo";
    const uid_t her = brenvik::test::kClassmate, his = her + 1;
    const struct Case {
        const char* what;
        mode_t diagram;
        enum { Earlier, HandInMoved, HandInLinkedInHisFolder } before;
        mode_t listing; // 0: not written, the hand-in kept
    } cases[] = {
        {"her 0640 listing beside her 0640 diagram", 0640, Case::Earlier, 0640},
        {"her hand-in moved to the listing's name beside her private diagram", 0600, Case::HandInMoved, 0600},
        {"his link of her hand-in at the listing's name in his folder", 0640, Case::HandInLinkedInHisFolder,
         0},
    };
    const auto hers = [&](const fs::path& path, const std::string& text, mode_t mode) {
        return writeFileAtomic(path.string(), text) && ::chown(path.c_str(), her, her) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(classFolder);
        fs::remove_all(hisFolder);
        fs::create_directories(classFolder);
        fs::create_directories(hisFolder);
        const fs::path& folder = c.before == Case::HandInLinkedInHisFolder ? hisFolder : classFolder;
        const fs::path kop = folder / "prova.KOP", awl = folder / "prova.awl",
                       handIn = classFolder / "consegna.awl";
        ASSERT_TRUE(hers(kop, "diagram\r\n", c.diagram));
        ASSERT_TRUE(hers(handIn, "her hand-in\r\n", 0664));
        switch (c.before) {
        case Case::Earlier:
            ASSERT_TRUE(hers(awl, "earlier\r\n", 0640));
            break;
        case Case::HandInMoved:
            ASSERT_EQ(::rename(handIn.c_str(), awl.c_str()), 0);
            break;
        case Case::HandInLinkedInHisFolder:
            ASSERT_EQ(::link(handIn.c_str(), awl.c_str()), 0);
            break;
        }
        ASSERT_TRUE(brenvik::test::makeClassFolder(classFolder.string()));
        ASSERT_EQ(::chown(hisFolder.c_str(), his, his), 0);
        ASSERT_EQ(::chmod(hisFolder.c_str(), 0755), 0);
        brenvik::test_children::ChildRun asHer([&]() -> std::string {
            if (!brenvik::test_users::become(her)) return "cannot become her";
            ::umask(077);
            // The diagram as the editor read it.
            std::string bytes;
            FileIdentity diagram;
            if (!readFileBytes(kop.string(), bytes, kNoSizeBound, nullptr, &diagram)) return "diagram unread";
            const ExportResult shown = concludeExport(kop.string(), diagram, exited(0, "0", "LD I0.0\r\n"));
            if (c.listing != 0)
                return shown.listing == awlListingHeading(kop.string()) + "LD I0.0\r\n" ? "" : shown.listing;
            const std::string refused = errorListing(
                kop.string(), "n",
                awlNotWrittenReport(
                    kEditorWriter, awl.string(),
                    cp1252ToUtf8(saveFailureReason(kHasOtherNames)) +
                        "\nPer salvare il lavoro scegliere un'altra cartella con \"Salva con nome\", poi "
                        "esportare di nuovo lo schema."));
            return shown.listing == refused ? "" : shown.listing;
        });
        EXPECT_EQ(asHer.report(), "");
        struct stat st {};
        ASSERT_EQ(::stat(awl.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, her);
        EXPECT_EQ(st.st_mode & 07777, c.listing != 0 ? c.listing : 0664u)
            << "mode 0" << std::oct << (st.st_mode & 07777);
        std::string left;
        ASSERT_TRUE(brenvik::test_files::readBack(awl.string(), left));
        EXPECT_EQ(left, c.listing != 0 ? "LD I0.0\r\n" : "her hand-in\r\n");
    }
    fs::remove_all(dir);
}

} // namespace
