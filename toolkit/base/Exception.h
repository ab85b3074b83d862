#pragma once
// Failures raised inside event handlers. The handler guard of TApplication
// catches them and shows their message in the standard error box.
#include <QString>
#include <exception>

namespace tk {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A file could not be opened ("Cannot open file %s").
class EFOpenError : public Exception {
    using Exception::Exception;
};
// A picture file holds no valid picture of its kind.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
// The JPEG decoder failed ("JPEG error #%d").
class EJPEG : public Exception {
    using Exception::Exception;
};
// A change of the current directory failed (see CurrentDir.h for the texts).
class EInOutError : public Exception {
public:
    EInOutError(QString message, int code) : Exception(std::move(message)), ErrorCode(code) { }
    int ErrorCode;
};
// The media device failed (its own text, or "No MCI device open").
class EMCIDeviceError : public Exception {
    using Exception::Exception;
};
// The display resolution is none of the known ones.
class EDisplayError : public Exception {
    using Exception::Exception;
};

} // namespace tk
