#ifndef SINGLETONINSTANCE_H
#define SINGLETONINSTANCE_H

#include <QAtomicPointer>
#include <QMutex>
#include <QMutexLocker>

namespace OrvexCommon {

// The library's singletons: made by `make` on first use while `mutex` is held, so that threads that
// ask at the same time all get the one object; later calls take no lock. The object lives until the
// process ends.
template <typename T, typename Make>
T *SingletonInstance(QAtomicPointer<T> &instance, QMutex &mutex, Make make)
{
    T *object = instance.loadAcquire();
    if (!object) {
        QMutexLocker lock(&mutex);
        object = instance.loadRelaxed();
        if (!object) {
            object = make();
            instance.storeRelease(object);
        }
    }
    return object;
}

} // namespace OrvexCommon

#endif // SINGLETONINSTANCE_H
