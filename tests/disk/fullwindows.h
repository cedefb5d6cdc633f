#pragma once

#include "fulldisk.h"
#include "map_editor/ui/mapeditor.h"
#include "projects/edition.h"

#include <QPushButton>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// What the window tests of a full disk share: the disk is full while a FileSizeLimit lives.

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Room for one byte: every write of a file fails part-way, as on a full disk.
inline constexpr rlim_t kFull = 1;

// A press inside the cell at 0-based row and column.
inline void press(mapeditor *e, int r, int c)
{
    e->CarteImg_MouseDown(1, 0, 420.0f * c + 200, 435.0f * r + 200);
}

inline void click(QWidget *window, const char *button)
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    b->click();
}

// "file: File too large", as the messages name a file that was left as it was.
inline QString tooLarge(const QString &path, Edition edition = Edition::English)
{
    return path + (edition == Edition::French ? " : " : ": ") + fileTooLarge();
}
