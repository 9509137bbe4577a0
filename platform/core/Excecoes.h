#pragma once
// The exception kinds of the module and its platform. They live in the shared platform library
// (default visibility), so an exception the module throws is caught by its type in the host,
// across the dlopen boundary.
#include <QString>
#include <exception>
#include <string>

namespace kelto {

// Base of every exception of ours; Message() is the text a user may see.
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override;
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The silent abort: unwinds to the host or to the event guard without showing anything.
class EAbort : public Exception {
public:
    EAbort();
    ~EAbort() override;
};

// A value that cannot be converted (a text that is not wholly a number, a bad date).
class EConvertError : public Exception {
public:
    using Exception::Exception;
    ~EConvertError() override;
};

// A failure of the database engine; Message() carries the engine's raw text.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    ~EDatabaseError() override;
};

// The database stayed locked by another connection for the whole busy timeout; Message() keeps
// the engine's raw text, the module tells the user in its own words.
class EDatabaseBusy : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseBusy() override;
};

// A file that cannot be created, opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
    ~EInOutError() override;
};

// The bank's generator name does not resolve to a generator entry point of the module.
class ErroCarregandoDll : public Exception {
public:
    using Exception::Exception;
    ~ErroCarregandoDll() override;
};

// Raises the silent abort (the name the module's code uses).
[[noreturn]] void Abort();

}  // namespace kelto
