// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: what the program would read, given where the system file is.
//   accountlookup SYSTEM_FILE TRUSTED_FROM
// Prints the customer's and the maker's hash (an empty line for none) and the file read; the problem,
// if any, goes to standard error as the program writes it. The tests run it as an ordinary user.

#include "login/accountstore.hpp"

#include <QCoreApplication>

#include <cstdio>

using namespace calvenor;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) return 2;
    const AccountStore::ProgramAccounts found =
        AccountStore::programAccounts(args[1], args[2], AccountStore::userPath());
    std::printf("%s\n%s\n%s\n", found.table.customer.passwordHash.c_str(),
                found.table.maker.passwordHash.c_str(), qPrintable(found.path));
    if (!found.problem.isEmpty())
        std::fprintf(stderr, "calvenor: every login fails: %s\n", qPrintable(found.problem));
    return 0;
}
