// The texts the shell shows. The Chinese ones are GBK bytes (code page 936),
// shown through the ANSI message-box call.
#pragma once

inline constexpr char windowClassName[] = "QxStakko";
inline constexpr char windowTitle[] = "Qx_Stakko";
// The class icon; resource names are looked up without regard to case, so this
// finds the group icon QXSTAKKO.
inline constexpr char iconName[] = "QxStakko";
// The class's menu and the message loop's accelerator table name resources the
// program does not have: the window has no menu bar and no accelerators.
inline constexpr char menuName[] = "QxStakko";
inline constexpr char acceleratorsName[] = "QxStakko";

// A failed start is told in English, which reads the same whatever the
// system's code page.
inline constexpr char registrationFailedText[] = "This program requires Windows NT!";
inline constexpr char windowCreationFailedText[] = "This program could not create its window!";
inline constexpr char startUpFailedCaption[] = "QxStakko";

// 帮助 (help)
inline constexpr char helpCaption[] = "\xb0\xef\xd6\xfa";
// One line a command, joined by single line feeds:
//   <F1>帮助
//   <F2>新的开始
//   <F3>自动操作开关<F4>自动操作(单步)
//   <S>左 <F>右 <O>下 <U>左转 <Y>右转 <I>下到底 (the line ends with a space)
//   <Page Up><Page Down>调整自动操作速度
//   <Insert> 加一行 <Delete> 减一行 <Pause>暂停
inline constexpr char helpText[] =
    "<F1>\xb0\xef\xd6\xfa\n"
    "<F2>\xd0\xc2\xb5\xc4\xbf\xaa\xca\xbc\n"
    "<F3>\xd7\xd4\xb6\xaf\xb2\xd9\xd7\xf7\xbf\xaa\xb9\xd8<F4>\xd7\xd4\xb6\xaf\xb2\xd9\xd7\xf7(\xb5\xa5\xb2\xbd)\n"
    "<S>\xd7\xf3 <F>\xd3\xd2 <O>\xcf\xc2 <U>\xd7\xf3\xd7\xaa <Y>\xd3\xd2\xd7\xaa <I>\xcf\xc2\xb5\xbd\xb5\xd7 \n"
    "<Page Up><Page Down>\xb5\xf7\xd5\xfb\xd7\xd4\xb6\xaf\xb2\xd9\xd7\xf7\xcb\xd9\xb6\xc8\n"
    "<Insert> \xbc\xd3\xd2\xbb\xd0\xd0 <Delete> \xbc\xf5\xd2\xbb\xd0\xd0 <Pause>\xd4\xdd\xcd\xa3";
