/*
 * Passes Qt the program's real argv[0] when present, otherwise the built-in name.
 */
#include "framework/QtArguments.h"

QtArguments::QtArguments(int argc, char **argv)
{
    if (argc > 0 && argv[0])
        m_values[0] = argv[0];
}
