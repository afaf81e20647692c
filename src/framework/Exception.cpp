#include "framework/Exception.h"

// Not inlined, so that the return address lies in the code that raised it.
__attribute__((noinline)) Exception::Exception(const QString &message)
    : m_message(message)
    , m_what(message.toUtf8())
    , m_address(__builtin_return_address(0))
{
}
