// What a long-lived host process holds, in the figures that Wine keeps up to date: Wine 8
// answers 0 from GetProcessHandleCount and from PROCESS_MEMORY_COUNTERS_EX::PrivateUsage, so
// neither appears here; and Z:\proc\self\status, opened through Wine, describes the
// wineserver, which opens files for its clients, not this process.
#ifndef VEXTOR_TESTS_LONGLIFE_PROCESS_FIGURES_H
#define VEXTOR_TESTS_LONGLIFE_PROCESS_FIGURES_H

#include <cstddef>
#include <string>

struct ProcessFigures {
    unsigned long freshHandle = 0;  // value of a newly made handle: the lowest free slot
    int handles = -1;               // handle values the system accepts
    int threads = -1;               // threads of the process in a Toolhelp snapshot
    std::size_t pagefileKiB = 0;    // committed private memory, PagefileUsage
    std::size_t privateKiB = 0;     // committed private pages found by walking the address space
};

ProcessFigures TakeProcessFigures();
std::string HeaderLine();
std::string FiguresLine(unsigned calls, const ProcessFigures& figures);

#endif
