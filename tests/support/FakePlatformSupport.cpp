/*
 * Registers itself as the platform support factory while alive, restoring the previous one
 * afterwards.
 */
#include "FakePlatformSupport.h"

FakePlatformSupport::FakePlatformSupport() : mPrevious(s_pInstance)
{
    s_pInstance = this;
}

FakePlatformSupport::~FakePlatformSupport()
{
    s_pInstance = mPrevious;
}
