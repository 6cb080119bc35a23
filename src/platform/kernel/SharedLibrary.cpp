#include "platform/kernel/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* file) : m_handle(dlopen(file, RTLD_NOW)) {}

void* SharedLibrary::FindAddress(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}
