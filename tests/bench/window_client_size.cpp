// Prints the window's client width and height in twips, from its control table, so scripts/bench
// builds its least window at the same size without reading the table's source.
#include <cstdio>

#include "control_table.h"

int main() { return std::printf("%d %d\n", trovix::ClientWidthTwips, trovix::ClientHeightTwips) < 0 ? 1 : 0; }
