#pragma once
// The media device's own error texts, worded as the classic media control
// interface words them, so that the error box reads the same as it always did.
#include <QString>

namespace tk::MediaErrors {

inline const QString NotOpen = QStringLiteral("No MCI device open");
inline const QString FileNotFound =
    QStringLiteral("Cannot find the specified file. Make sure the path and filename are correct.");
inline const QString UnknownExtension =
    QStringLiteral("Cannot determine the device type from the given filename extension.");
inline const QString CannotPlay =
    QStringLiteral("The specified file cannot be played on the specified MCI device. The file may be corrupt, "
                   "not in the correct format, or no file handler available for this format.");

// Not a classic text: the course book's own word to the student when a
// video plays without its sound; %1 names the sound's coding.
inline const QString SoundCannotPlay =
    QStringLiteral("Видео будет показано без звука: его звук (%1) на этом компьютере воспроизвести нельзя");

} // namespace tk::MediaErrors
