#pragma once
// A page load reads several lists; when the service fails, its message is shown once for the
// load, not once per list. Reads note their failure; the outermost scope shows the first one.

#include "DataModule.h"

#include <QString>
#include <utility>

class ParaReads
{
public:
    class Scope
    {
    public:
        explicit Scope(ParaReads &reads)
            : reads(reads)
        {
            ++reads.depth;
        }
        ~Scope()
        {
            if (--reads.depth == 0)
                reads.show();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ParaReads &reads;
    };

    // Keeps the service's message of the read that just failed, or the given one, unless one is
    // kept already.
    void Note(const QString &message = QString())
    {
        if (!failure.isEmpty())
            return;
        if (!message.isEmpty())
            failure = message;
        else if (TDM *dm = DM())
            failure = dm->GetLastMessage();
    }

private:
    void show()
    {
        if (failure.isEmpty())
            return;
        const QString message = std::exchange(failure, QString());
        if (TDM *dm = DM())
            dm->ShowMessage(message);
    }

    int depth = 0;
    QString failure;
};
