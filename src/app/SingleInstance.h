#pragma once
// One running program per user: a lock file in the user's runtime folder. The lock holds the
// owner's process ID, so a lock left behind by a crashed run is recognised as stale and taken
// over instead of blocking the next start.

#include <QLockFile>
#include <QString>
#include <memory>

class clsSingleInstance {
  public:
    // `lockPath` empty: "QDT4Tarvo.lock" in the user's runtime folder.
    explicit clsSingleInstance(const QString& lockPath = QString());
    ~clsSingleInstance();

    // True when this process now holds the lock (or already held it).
    bool TryAcquire();
    bool IsHeld() const { return m_held; }
    void Release();
    QString LockPath() const { return m_path; }

    static QString DefaultLockPath();

  private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
