// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: a writer of the accounts file that counts up (countup.hpp).
//   accountwriter FILE TRUSTED_FROM TIMES MAKER_HASH

#include "countup.hpp"

#include <QCoreApplication>

#include <cstdio>

using namespace calvenor;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) return 2;
    const AccountStore store(args[1], AccountStore::Kind::User, args[2]);
    QString error;
    if (!test::countUp(store, args[3].toInt(), args[4].toStdString(), &error)) {
        std::fprintf(stderr, "accountwriter: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
