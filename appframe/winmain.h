// The main function that every program shares (linked from the library
// vek_winmain): it makes the Qt application and the user interface (or the
// playback of $VEK_PLAYBACK), keeps at most 20 arguments, as the command
// line of the suite has them, and calls the program's own main function.
#pragma once

// Each program defines it: argc counts argument 0 (the program) and at most
// 19 more; argv[argc] is null. Its result is the exit status.
int programMain(int argc, char** argv);
