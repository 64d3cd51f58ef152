// The main window's tests run with the doors the program registers at start: start-up
// shows the real search window, its "Hæ&tta" the main window's quit window.
#include "doors.h"

#include <gtest/gtest.h>

namespace {

class ProgramDoors : public ::testing::Environment
{
public:
    void SetUp() override { korvall::registerAllDoors(); }
};

[[maybe_unused]] const ::testing::Environment *const kProgramDoors =
    ::testing::AddGlobalTestEnvironment(new ProgramDoors);

} // namespace
