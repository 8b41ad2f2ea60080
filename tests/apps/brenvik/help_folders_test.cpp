/*
 * Checks that setHelpPaths places the HTML and HTML/Panel help folders under the program folder,
 * whether it is given with no, one or two trailing slashes.
 */
#include "apps/brenvik/help_folders.h"

#include "simulator/editor/core/code_awl.h"

#include <gtest/gtest.h>

using namespace brenvik;

TEST(HelpPaths, FoldersLieBesideTheProgramWhateverItsFolderEndsWith) {
    for (const char* dir : {"/opt/brenvik", "/opt/brenvik/", "/opt/brenvik//"}) {
        CodeAWL code;
        setHelpPaths(code, dir);
        EXPECT_EQ(code.Path_Help, "/opt/brenvik/HTML/") << dir;
        EXPECT_EQ(code.Path_Panel, "/opt/brenvik/HTML/Panel/") << dir;
    }
}
