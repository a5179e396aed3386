// Removes what test processes that have ended left in the temporary folder: the last step of a run of the suite.
#include <cstdio>

#include "support/TempDir.h"

int main() {
    std::printf("removed %d folders of ended test processes\n", RemoveEndedTestFolders());
    return 0;
}
