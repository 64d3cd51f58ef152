#pragma once
// Edits the parts of a written workbook package in place, as a file another program
// saved, or one broken off, reaches the client. Header only.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace korvall::test {

// Each part of the package at path whose name `which` takes is read whole and written
// back as `edit` gives it.
inline void editPackageParts(const QString &path, const std::function<bool(const QString &)> &which,
                             const std::function<QByteArray(const QByteArray &)> &edit)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), 0, &error);
    ASSERT_NE(z, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        if (!which(QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0))))
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        ASSERT_EQ(zip_stat_index(z, zip_uint64_t(i), 0, &st), 0);
        QByteArray xml(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(zip_fread(f, xml.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        const QByteArray edited = edit(xml);
        void *copy = std::malloc(size_t(edited.size()));
        std::memcpy(copy, edited.constData(), size_t(edited.size()));
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(edited.size()), 1);
        ASSERT_NE(src, nullptr);
        ASSERT_EQ(zip_file_replace(z, zip_uint64_t(i), src, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace korvall::test
