// Starting another program of the suite, as WinExec did: by argument list,
// never through a shell, the executable looked up next to the running one.
#pragma once

#include <string>
#include <vector>

// Starts program ("REGISTA.EXE", "vek.exe": lower-cased, ".exe" dropped,
// looked up in the running program's folder) with the arguments, detached.
// Returns WinExec's codes: above 32 when started; 2 no such program file,
// 3 no such folder, 5 not executable, 11 not a program, 0 out of memory.
// Under playback the start goes to the transcript and is carried out only
// when the scripted user follows starts.
int startProgram(const std::string& program, const std::vector<std::string>& args,
                 bool maximized = true);

// The absolute path startProgram would run for program.
std::string programPath(const std::string& program);

// Runs the executable at path with the arguments, this program's
// environment with the settings ("NAME=value") in place of the variables of
// their names, and waits for it to end. Its exit status; 128 and the signal
// that ended it; -1 when it could not be run.
int runProgramAndWait(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& settings);
