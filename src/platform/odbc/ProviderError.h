#pragma once
#include <QList>
#include <QString>
#include <exception>
#include <string>

namespace odbc {

// One entry of a connection's provider error list.
struct ProviderError {
    qint32 nativeError = 0;
    QString sqlState;
    QString description;   // the message without the driver's bracketed decorations
};

// What a driver raises: the provider errors of the failed call, first one first.
class DriverError : public std::exception {
public:
    explicit DriverError(QList<ProviderError> errors) : errors(std::move(errors)) {}
    QList<ProviderError> errors;
    const char* what() const noexcept override {
        text_ = errors.isEmpty() ? std::string("driver error")
                                 : errors.first().description.toStdString();
        return text_.c_str();
    }
private:
    mutable std::string text_;
};

// Removes what unixODBC and the drivers put around a server's message
// ("[unixODBC][Driver]...", "ERROR: ...;\nError while executing the query").
QString cleanDriverMessage(const QString& message);

}  // namespace odbc
