#pragma once
// A test with the fake server on loopback, a configuration folder of its own and an
// open main link in gTengi. The end of the program throws korvall::ProgramEnded.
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

} // namespace korvall::test
