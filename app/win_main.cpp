/*
 * Starts the program and runs its message loop. The window class is registered first, because
 * creating the window looks it up by name; messages then reach mainWindowProcedure through the
 * class until a quit message ends the loop. A failure in either step shows an error box and exits.
 */
#include <windows.h>

#include "app/main_window.h"
#include "app/texts.h"

namespace {

bool registerWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, iconName);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = menuName;
    windowClass.lpszClassName = windowClassName;
    return RegisterClassA(&windowClass) != 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    if (!registerWindowClass(instance)) {
        MessageBoxA(nullptr, registrationFailedText, startUpFailedCaption, MB_ICONERROR);
        return 0;
    }
    // WM_CREATE builds the board, shows the help box and places the window
    // before this call returns.
    HWND window = CreateWindowExA(0, windowClassName, windowTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  instance, nullptr);
    // Without a window the message loop would wait forever for a quit that never comes.
    if (window == nullptr) {
        MessageBoxA(nullptr, windowCreationFailedText, startUpFailedCaption, MB_ICONERROR);
        return 0;
    }
    // The window was created without WS_VISIBLE, so it first appears here, already in place.
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    HACCEL accelerators = LoadAcceleratorsA(instance, acceleratorsName);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        // With no table loaded this answers zero, so every message goes on to be dispatched.
        if (!TranslateAcceleratorA(window, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The quit message carries the code given to PostQuitMessage, here 0.
    return static_cast<int>(message.wParam);
}
