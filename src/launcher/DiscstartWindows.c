/* The launcher a disc's autorun.inf starts on Windows. It is a GUI program
   so that no console window flashes up, and it hands its whole command line,
   unchanged, to the shell to open. */
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showState)
{
    (void)instance;
    (void)previous;
    (void)showState;
    /* The outcome is not looked at: a missing page or handler is the
       shell's to report, and the launcher always ends with 0. */
    ShellExecuteA(NULL, "open", commandLine, NULL, NULL, SW_SHOW);
    return 0;
}
