#pragma once

#include <QByteArray>

// Assembles component stream bytes by hand, value by value, so that test
// files do not come from the program's own writer.
class StreamBytes
{
public:
    StreamBytes &raw(std::initializer_list<int> bytes)
    {
        for (int byte : bytes)
            data.append(char(byte));
        return *this;
    }
    StreamBytes &raw(const QByteArray &bytes)
    {
        data.append(bytes);
        return *this;
    }
    // A short string: length byte and text. Property names are written so.
    StreamBytes &name(const QByteArray &text) { return raw({int(text.size())}).raw(text); }
    StreamBytes &string(const QByteArray &text) { return raw({0x06}).name(text); }
    StreamBytes &ident(const QByteArray &text) { return raw({0x07}).name(text); }
    StreamBytes &int8(int value) { return raw({0x02, value & 0xFF}); }
    StreamBytes &int16(int value) { return raw({0x03, value & 0xFF, (value >> 8) & 0xFF}); }
    StreamBytes &int32(qint64 value)
    {
        return raw({0x04, int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF),
                    int((value >> 24) & 0xFF)});
    }
    StreamBytes &item() { return raw({0x01}); }
    StreamBytes &collection() { return raw({0x0E}); }
    StreamBytes &end() { return raw({0x00}); }

    // "TPF0" and the action manager's record header.
    StreamBytes &header() { return raw("TPF0").name("TActionManager").name("ActionManager1"); }

    QByteArray data;
};
