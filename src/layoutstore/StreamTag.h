#pragma once

#include <QtGlobal>

// The value kinds of the component stream that a layout uses.
enum class StreamTag : quint8 {
    Null = 0x00, // also the end marker
    List = 0x01, // a collection item starts
    Int8 = 0x02,
    Int16 = 0x03,
    Int32 = 0x04,
    String = 0x06,
    Ident = 0x07,
    BoolFalse = 0x08,
    BoolTrue = 0x09,
    Set = 0x0B,
    LString = 0x0C,
    Nil = 0x0D,
    Collection = 0x0E,
    WString = 0x12,
    Utf8String = 0x14,
};
