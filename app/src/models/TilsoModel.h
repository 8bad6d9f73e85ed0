#ifndef TILSOMODEL_H
#define TILSOMODEL_H

#include "DefaultMerrivoResponseHandler.h"
#include "MerrivoManager.h"
#include "MerrivoRequestStatus.h"

#include <QObject>

// Base of every device model: the link to the speaker registry, the response handler side that the
// speaker proxy calls back, and the hook by which a model gets its chance to send on every ready().
class TilsoModel : public QObject, public DefaultMerrivoResponseHandler
{
    Q_OBJECT

public:
    explicit TilsoModel(QObject *parent = nullptr);
    ~TilsoModel() override;

    // Stores the registry (not owned) and connects its merrivoAdded() and sigNewActiveMerrivo() to this
    // model.
    virtual void setMerrivoManager(MerrivoManager *manager);
    MerrivoManager *getMerrivoManager() const;

    // Forgets cached values and any wanted or outstanding request.
    virtual void resetAll();

public slots:
    // Connects the new speaker's ready() to tryAskingMerrivo().
    virtual void merrivoAdded(MerrivoId id);
    virtual void newActiveMerrivo();
    // Sends the model's wanted request, if any, to the active speaker.
    virtual void tryAskingMerrivo();

protected:
    // The texts of the two give-up rows of the retry rule; models with texts of their own pass theirs.
    struct NotOkTexts
    {
        const char *badMethodOrArgument;
        const char *unknownStatus;
    };
    static const NotOkTexts STANDARD_NOT_OK_TEXTS;

    // True when the registry is set; otherwise writes the missing-registry warning naming the caller.
    virtual bool haveMerrivoManager(const char *caller);

    // Writes the diagnostic line for an answer that was not ok and tells whether the request is to be sent
    // again at once (a time-out or an unusable reply) or given up.
    static bool logNotOkResponse(MerrivoResponseStatus status, const char *name,
                                 const NotOkTexts &texts = STANDARD_NOT_OK_TEXTS);

private:
    MerrivoManager *mMerrivoManager = nullptr;
};

#endif // TILSOMODEL_H
