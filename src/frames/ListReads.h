#pragma once
// A page load reads several lists; when the service or the network refuses one, the list stays
// empty and the user is told so, once for the load, not once per list. Reads note their failure;
// the outermost scope shows the first one. An empty answer is no failure.

#include "DataModule.h"

#include <QString>
#include <utility>

class ListReads
{
public:
    class Scope
    {
    public:
        explicit Scope(ListReads &reads)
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
        ListReads &reads;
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
    // A reply or the rows read for a list, passed on; a refused read (none, with a failure code)
    // is noted. A query that found nothing gives none with no failure.
    JsonPtr Take(const JsonPtr &reply)
    {
        if (TDM *dm = DM(); !reply && dm && dm->GetLastCode() < 0)
            Note();
        return reply;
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
