// One running copy of the program per user: a lock file in the user's runtime
// folder, released when the program ends. A copy that died leaves a lock whose
// process is gone, which the next start takes over.
#pragma once

#include <QLockFile>
#include <QString>

namespace corvane {

class SingleInstance {
public:
    SingleInstance();
    explicit SingleInstance(const QString& lockPath);

    // False while another copy of the program holds the lock.
    bool TryAcquire();

    static QString DefaultLockPath();

private:
    QLockFile lock_;
};

}  // namespace corvane
