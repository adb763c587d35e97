#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

clsSingleInstance::clsSingleInstance(const QString& lockPath)
    : m_path(lockPath.isEmpty() ? DefaultLockPath() : lockPath) {}

clsSingleInstance::~clsSingleInstance() {
    Release();
}

QString clsSingleInstance::DefaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("QDT4Tarvo.lock"));
}

bool clsSingleInstance::TryAcquire() {
    if (m_held) return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // No age limit: a lock is stale only when the process that wrote it no longer runs, which
    // tryLock checks from the process ID in the file, and then takes the lock over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_held = true;
        return true;
    }
    m_lock.reset();
    return false;
}

void clsSingleInstance::Release() {
    if (m_lock && m_held) m_lock->unlock();
    m_lock.reset();
    m_held = false;
}
