#ifndef LANGUAGESUPPORTFACTORY_H
#define LANGUAGESUPPORTFACTORY_H

#include "ILanguageSupport.h"

namespace OrvexCommon {

// Abstract factory of the platform's ILanguageSupport; a platform factory registers itself by being
// constructed.
class LanguageSupportFactory
{
public:
    // The registered platform factory, or null when none was constructed.
    static LanguageSupportFactory *Instance() { return s_pInstance; }

    virtual ILanguageSupport *CreateLanguageSupport();
    // A deleted factory is no longer the registered one.
    virtual ~LanguageSupportFactory();

protected:
    static LanguageSupportFactory *s_pInstance;
};

} // namespace OrvexCommon

#endif // LANGUAGESUPPORTFACTORY_H
