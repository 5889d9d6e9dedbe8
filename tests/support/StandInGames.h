#pragma once
// The organisation row that names the stand-in as the organisation's own server, and one game of
// that organisation: what a results client bound from the session finds.

#include "ServiceStandIn.h"

inline void ServeOrgGame(ServiceStandIn &standIn, const char *orgID, const char *gameID, const char *gameName)
{
    standIn.OnSql(QStringLiteral("from Info_Org"),
                  StandInReply::Rows(Json::array({{{"orgid", orgID},
                                                   {"orgtype", "2"},
                                                   {"app_server_address", "127.0.0.1"},
                                                   {"app_server_port", standIn.PortText().toStdString()},
                                                   {"info_web_address", "https://results.example.org"}}})));
    standIn.OnSql(QStringLiteral("from Info_Games"),
                  StandInReply::Rows(Json::array({{{"orgid", orgID}, {"gameid", gameID}, {"gamename", gameName}}})));
}
