// The link is TLS with the server's certificate verified; plain only when Tvinnir.ini
// says Encryption=none.
#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "linkfixture.h"
#include "profile.h"
#include "qz.h"
#include "rawframe.h"

#include <QFile>

#include <functional>
#include <string>

using korvall::test::LinkTest;
using korvall::test::testCertDir;

namespace {

class TlsLink : public LinkTest
{
protected:
    QString ini() const { return configDir() + QStringLiteral("/Tvinnir.ini"); }
    void set(const char *key, const QString &value)
    {
        // A fatal assertion in a helper returns from the helper only, so after a failed write the
        // calling test still runs on with the old setting.
        ASSERT_TRUE(korvall::writeProfileString(ini(), "Socket Tvinnir", key, value));
    }
    QString cert(const char *name) const { return testCertDir() + QLatin1Char('/') + QLatin1String(name); }

    // Tries to open the main link; on failure returns bodQz's text.
    int16_t open(QString *failure)
    {
        QByteArray number;
        const int16_t h = opnaQz(0, "LFkorvall", "gestir", number, gSvarstada);
        QByteArray text;
        // The text is fetched after a success too, so a caller can reuse one QString without an
        // earlier failure lingering in it.
        bodQz(text);
        *failure = korvall::fromAnsi(text);
        // A refusal leaves gTengi as it was; it is not reset to 0 here.
        if (h > 0)
            gTengi = h;
        return h;
    }

    // Restarts the server with another certificate (or plain) and rewrites the ini.
    void restart(bool tls, const char *certName = "server")
    {
        server.stop();
        server.usePlain();
        if (tls) {
            const std::string name(certName);
            ASSERT_TRUE(server.useTls(cert((name + ".pem").c_str()), cert((name + ".key").c_str()), cert("ca.pem")));
        }
        ASSERT_TRUE(server.start());
        // This replaces what set() wrote before, so a test that needs both must call restart()
        // first and set() after it.
        ASSERT_TRUE(server.writeClientIni(configDir()));
    }
};

} // namespace

TEST_F(TlsLink, VerifiedCertificateGivesAnEncryptedLinkThatCarriesRequests)
{
    EXPECT_TRUE(korvall::profileString(ini(), "Socket Tvinnir", "CAFile").endsWith("ca.pem"));
    // With no Encryption value in the ini, the encrypted link below is what the default gives.
    EXPECT_TRUE(korvall::profileString(ini(), "Socket Tvinnir", "Encryption").isEmpty());
    openLink();
    EXPECT_TRUE(korvall::linkIsEncrypted(gTengi));
    server.on(287, "x;").reply({"Jón;"});
    ASSERT_EQ(SendaBeidni(287, "x;", 1), 0);
    QString line;
    ASSERT_EQ(LesaLinu(line, 256), 0);
    EXPECT_EQ(line, "Jón;");
    lokaQz(gTengi, gSvarstada);
    // gTengi still holds the old number here, so this asks about a link already closed; it is
    // zeroed only afterwards.
    EXPECT_FALSE(korvall::linkIsEncrypted(gTengi));
    gTengi = 0;
}

TEST_F(TlsLink, RelativeCaFileIsTakenFromTheFolderOfTvinnirIni)
{
    ASSERT_TRUE(QFile::copy(cert("ca.pem"), configDir() + "/rot.pem"));
    set("CAFile", "rot.pem");
    QString failure;
    EXPECT_GT(open(&failure), 0) << qPrintable(failure);
    EXPECT_TRUE(korvall::linkIsEncrypted(gTengi));
}

TEST_F(TlsLink, EachLinkTrustsTheCaFileAsItIsWhenTheLinkOpens)
{
    // The same path throughout, its content changed between links (and after it was
    // read ahead): each link goes by what the file holds when it opens.
    const QString path = configDir() + "/rot.pem";
    set("CAFile", "rot.pem");
    const auto holds = [&](const char *name) {
        // QFile::copy does not overwrite, so the old file must go first. The result is ignored
        // because the first step has no file to remove.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(cert(name), path));
    };
    // The last two steps tell a fresh read from a remembered one: with other-ca.pem read ahead and
    // ca.pem in place at opening, a link going by the earlier content would be refused instead of
    // opened, and the last step turns this round.
    struct
    {
        const char *readAheadOf; // the file's content when it was read ahead, if it was
        const char *caFile;
        bool opens;
    } steps[] = {
        {nullptr, "ca.pem", true},        {nullptr, "other-ca.pem", false}, {nullptr, "ca.pem", true},
        {"other-ca.pem", "ca.pem", true}, {"ca.pem", "other-ca.pem", false},
    };
    for (const auto &step : steps) {
        if (step.readAheadOf) {
            holds(step.readAheadOf);
            korvall::prepareLinkSecurity();
        }
        holds(step.caFile);
        QString failure;
        const int16_t h = open(&failure);
        EXPECT_EQ(h > 0, step.opens) << step.caFile << " after " << (step.readAheadOf ? step.readAheadOf : "-")
                                     << ": " << qPrintable(failure);
        if (h > 0) {
            EXPECT_TRUE(korvall::linkIsEncrypted(h));
            // open() overwrites gTengi, so a link left open here would lose its handle at the next
            // step.
            lokaQz(h, gSvarstada);
            gTengi = 0;
        } else {
            EXPECT_TRUE(failure.contains(QString::fromUtf8("stóðust ekki sannprófun"))) << qPrintable(failure);
        }
    }
    // This covers the links that opened as well: opening and closing leave nothing in the request
    // log.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(TlsLink, CertificateThatDoesNotVerifyIsRefusedWithAClearText)
{
    struct
    {
        const char *name;
        std::function<void()> arrange;
    } cases[] = {
        {"signed by a CA the client does not trust", [this] { set("CAFile", cert("other-ca.pem")); }},
        {"issued for another host name", [this] { restart(true, "wrongname"); }},
    };
    for (auto &c : cases) {
        // The order matters: the first case changes only the ini, and the restart in the second
        // writes it anew, so the host name is tried without the first case's CAFile.
        c.arrange();
        QString failure;
        EXPECT_EQ(open(&failure), 0) << c.name;
        EXPECT_TRUE(failure.contains(QString::fromUtf8("stóðust ekki sannprófun"))) << c.name << ": "
                                                                                      << qPrintable(failure);
        EXPECT_TRUE(server.requests().isEmpty()) << c.name;
    }
}

TEST_F(TlsLink, PlainLinkOnlyWhenTvinnirIniSaysSoExplicitly)
{
    restart(false);
    EXPECT_EQ(korvall::profileString(ini(), "Socket Tvinnir", "Encryption"), "none");
    QString failure;
    ASSERT_GT(open(&failure), 0) << qPrintable(failure);
    EXPECT_FALSE(korvall::linkIsEncrypted(gTengi));
    server.on(287).reply({"a;"});
    EXPECT_EQ(SendaBeidni(287, "x;", 1), 0);
    // A logged request is the code, SendaBeidni's third argument and the payload, parted by tabs.
    EXPECT_EQ(server.requestLines(), QStringList{"287\t1\tx;"});
    lokaQz(gTengi, gSvarstada);
    gTengi = 0;

    // A plain server is never used when the setting is missing or says tls: no
    // fallback to plain text.
    for (const char *mode : {"", "tls", "TLS"}) {
        set("Encryption", QString::fromLatin1(mode));
        // The server still runs plain, so a client that fell back would get a handle above 0 here.
        EXPECT_EQ(open(&failure), 0) << mode;
        EXPECT_TRUE(failure.contains(QString::fromUtf8("dulkóðaðri tengingu"))) << mode << ": "
                                                                               << qPrintable(failure);
    }
}

TEST_F(TlsLink, PlainClientIsNotServedByATlsServer)
{
    set("Encryption", "none");
    QString failure;
    EXPECT_EQ(open(&failure), 0);
    // Only the presence of a text is required, not its wording as in the other refusals.
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(TlsLink, UnusableSettingsAreRefusedNeverTakenAsPlain)
{
    // The last two cases share one text although the first file does not exist and the second
    // does, but holds a key and no certificate.
    struct
    {
        const char *key;
        QString value;
        const char *text;
    } cases[] = {
        {"Encryption", "nei", "Óþekkt gildi Encryption=nei"},
        {"Encryption", "off", "Óþekkt gildi Encryption=off"},
        {"CAFile", "ekki-til.pem", "Engin gild rótarskilríki"},
        {"CAFile", cert("server.key"), "Engin gild rótarskilríki"},
    };
    for (auto &c : cases) {
        // Without a fresh ini, Encryption=off from the second case would still stand when the
        // CAFile cases run.
        ASSERT_TRUE(server.writeClientIni(configDir()));
        set(c.key, c.value);
        QString failure;
        EXPECT_EQ(open(&failure), 0) << c.key << "=" << qPrintable(c.value);
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.text))) << qPrintable(failure);
    }
}
