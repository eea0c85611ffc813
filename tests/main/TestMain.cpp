// The main of every test program. Before any test runs, HOME and the XDG
// folders point at a fresh, empty stand-in of the user's home, so the data
// folder a test gets when it sets none (DataFolder's default) is inside that
// stand-in and never the player's own. After each test the stand-in's data
// folder must still be empty: a test that saved something there wrote
// outside its temporary folder and fails, naming what it left (which is then
// removed, so the next test is judged on its own).
#include <gtest/gtest.h>

#include "support/UserFolderGuard.h"

int main(int argc, char** argv) {
    UserFolderGuard guard;
    if (!guard.Armed()) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(guard.MakeListener().release());
    return RUN_ALL_TESTS();
}
