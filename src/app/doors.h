#pragma once
// The doors of every subsystem the program is built with, registered once at start
// before the main window is made. A door of a subsystem not built yet keeps its
// "not yet available" answer.
namespace korvall {
void registerAllDoors();
}
