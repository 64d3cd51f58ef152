#pragma once
// A test with the fake server on loopback (speaking TLS, with a throwaway test
// certificate), a configuration folder of its own and an open main link in gTengi.
// The end of the program throws korvall::ProgramEnded.
#include "fakeserver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace korvall::test {

class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main link ("LFkorvall") into gTengi.
    void openLink();
    QString configDir() const;

    fake::FakeServer server;
    QTemporaryDir tmp;

private:
    QByteArray m_oldConfig;
};

// Sets every shared flag of the run back to its start value.
void resetRunState();

// The user's next action: a test that runs a routine directly (not through a press)
// lets the event loop take control here, where the program's own action would have
// ended, so that what a refusal stopped in the one does not reach the next.
void endUserAction();

// The folder of the throwaway test certificates made at build time: ca.pem,
// server.pem/.key (localhost, 127.0.0.1), wrongname.pem/.key, other-ca.pem.
QString testCertDir();
// Makes server speak TLS with the test certificate; its client Tvinnir.ini then
// names ca.pem as CAFile. LinkTest does this for every test.
bool useTestTls(fake::FakeServer &server);

} // namespace korvall::test
