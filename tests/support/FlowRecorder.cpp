/*
 * Collects, in one list, the state entries and exits of watched state machines and the starts of
 * watched animations, through connections made by watch and watchFade. take hands the list over
 * and empties it, and takeFades keeps only the fade events of that list. The connections belong to
 * this object, so they end when it is destroyed.
 */
#include "FlowRecorder.h"

#include "BuiltApplication.h"

#include <QAbstractAnimation>
#include <QAbstractState>
#include <QStateMachine>

namespace {
// Marks fade events apart from the "+" and "-" state events; takeFades cuts it off again.
const QString FADE_PREFIX = QStringLiteral("fade ");
}

FlowRecorder::FlowRecorder(QObject *parent) : QObject(parent) {}

void FlowRecorder::watch(QStateMachine *machine)
{
    if (!machine) {
        return;
    }
    // findChildren searches recursively, so nested states are watched too, but only those existing
    // at this call; watching one machine twice writes each event twice.
    for (QAbstractState *state : machine->findChildren<QAbstractState *>()) {
        const QString name = BuiltApplication::label(state);
        connect(state, &QAbstractState::entered, this, [this, name] { mEvents << QLatin1Char('+') + name; });
        connect(state, &QAbstractState::exited, this, [this, name] { mEvents << QLatin1Char('-') + name; });
    }
}

void FlowRecorder::watchFade(QAbstractAnimation *fade, const QString &name)
{
    if (!fade) {
        return;
    }
    connect(fade, &QAbstractAnimation::stateChanged, this,
            [this, name](QAbstractAnimation::State newState, QAbstractAnimation::State) {
                // Any change into Running counts, a restart as well as a first start.
                if (newState == QAbstractAnimation::Running) {
                    mEvents << FADE_PREFIX + name;
                }
            });
}

QStringList FlowRecorder::take()
{
    QStringList events;
    events.swap(mEvents);
    return events;
}

QStringList FlowRecorder::takeFades()
{
    QStringList fades;
    for (const QString &event : take()) {
        if (event.startsWith(FADE_PREFIX)) {
            // "fade open" gives "open".
            fades << event.mid(FADE_PREFIX.size());
        }
    }
    return fades;
}
