/*
 * Joins caption parts, dropping the separator when a part beside it is empty.
 */
#include "CaptionText.h"

QString NameThenCaption(const QString &name, const QString &caption)
{
    if (!name.isEmpty())
        return name + caption;
    // Hyphens further in stay; a caption of hyphens alone becomes empty.
    qsizetype lead = 0;
    while (lead < caption.size() && caption.at(lead) == u'-')
        ++lead;
    return caption.mid(lead);
}

QString JoinedSpan(const QString &from, const QString &separator, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return from + to;
    return from + separator + to;
}
