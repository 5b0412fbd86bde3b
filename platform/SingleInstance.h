// SPDX-License-Identifier: GPL-3.0-or-later
// One running instance per user: the first instance holds a lock file in the user's runtime
// folder and listens on a local socket of the same name; a later instance finds the lock taken,
// asks the first one through the socket to bring its window to the front, and then ends.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

class RSingleInstance : public QObject {
    Q_OBJECT

public:
    //! The name of the lock and of the socket that the program uses.
    static constexpr const char* DefaultName = "MORAV_KELD-2";

    //! Claims the instance of name at once. The first instance takes the lock file and listens;
    //! a lock left by a process that no longer runs is removed and taken. When another instance
    //! holds it, the raise request is sent to that instance and IsFirst() is false.
    explicit RSingleInstance(const QString& name = QString::fromLatin1(DefaultName),
                             QObject* parent = nullptr);
    ~RSingleInstance() override;
    RSingleInstance(const RSingleInstance&) = delete;
    RSingleInstance& operator=(const RSingleInstance&) = delete;

    //! False when another instance runs: it has been asked to come to the front, and this one
    //! must end at once with exit code 0, before it reads or writes any file.
    bool IsFirst() const { return First; }

    //! The lock file: name + ".lock" in the runtime folder (the temporary folder when the
    //! system has no runtime folder).
    QString LockFilePath() const { return LockPath; }
    //! The name the socket listens on (a path in the runtime folder on Unix).
    QString ServerName() const { return Server; }

    //! Connects RaiseRequested to BringToFront(window), with window as the context.
    void RaiseOnRequest(QWidget* window);
    //! Restores window from minimised or hidden, raises it and gives it the input focus.
    static void BringToFront(QWidget* window);

signals:
    //! A later instance asked this one to bring its main window to the front.
    void RaiseRequested();

private:
    bool Claim();
    bool SendRaiseRequest() const;
    void Listen();
    void AcceptConnections();

    QString Server;
    QString LockPath;
    std::unique_ptr<QLockFile> Lock;
    QLocalServer* Listener = nullptr;
    bool First = false;
};
