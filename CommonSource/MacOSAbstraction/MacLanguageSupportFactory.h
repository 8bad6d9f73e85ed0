#ifndef MACLANGUAGESUPPORTFACTORY_H
#define MACLANGUAGESUPPORTFACTORY_H

#include "LanguageSupportFactory.h"

#include <memory>

namespace OrvexCommon {

class MacLanguageSupport;

// Registers itself on construction; creates one product on the first call and keeps it for its own life.
class MacLanguageSupportFactory : public LanguageSupportFactory
{
public:
    MacLanguageSupportFactory();
    ~MacLanguageSupportFactory() override;

    ILanguageSupport *CreateLanguageSupport() override;

private:
    std::unique_ptr<MacLanguageSupport> m_pLanguageSupport;
};

} // namespace OrvexCommon

#endif // MACLANGUAGESUPPORTFACTORY_H
