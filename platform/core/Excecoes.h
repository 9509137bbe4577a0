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

// The engine's failures that the user is told in words, one kind per result code, so that no one
// reads them from the engine's English text (a trigger's own message may hold any word). Each
// Message() keeps the engine's raw text.

// The database stayed locked by another connection for the whole busy timeout.
class EDatabaseBusy : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseBusy() override;
};

// The disk of the database (its file or a journal) has no room left.
class EDatabaseFull : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseFull() override;
};

// The disk failed to read or write one of the database's files.
class EDatabaseIOError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseIOError() override;
};

// The database cannot be written: its file open for reading only, or the connection kept to reads.
class EDatabaseReadOnly : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseReadOnly() override;
};

// The database's file, or one of its journals, cannot be opened or created.
class EDatabaseCannotOpen : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseCannotOpen() override;
};

// The file is not a whole database: damaged, not a database at all, or its check failed.
class EDatabaseCorrupt : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
    ~EDatabaseCorrupt() override;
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
