#pragma once
// The column titles each kind of result sheet is read with, and the keys its columns go to.
// The texts are what the sheets of the service's users carry, odd spellings included.

#include <QString>

namespace ResultSheets {

// One kind of sheet: titles (";" between columns, "|" between the names a column may carry)
// and fields (the key of each column; "=" asks for an exact title, "*" for a required column).
struct Layout
{
    QString Titles;
    QString Fields;
};

inline const Layout RankList = {
    QStringLiteral("单位|队伍|代表队|team;名次|排名|rank|place;成绩|result;姓名|选手|运动员|name;比赛号;纪录|记录;日期|gamedate;时间|starttime;场馆|venue;性别|gender;参赛组别|组别|组别级别|年龄组|groupname|grpname;距离|distance;泳式|style;参赛项目|参赛小项|项目|小项|event|eventname"),
    QStringLiteral("delegationname=*;place=*;result=;athletenames=;bibid;recordtype;gamedate=;resulttime=;venue=;gender=;groupname=;distance;swimstyle;eventname=")};

inline const Layout ResultList = {
    QStringLiteral("单位|队伍|代表队|TEAM|UNIT;分组|小组|组次|HEAT;道次|泳道|顺序|LANE|ORDER;姓名|选手|运动员|NAME;名次|排名|PLACE|RANK;小组名次|小组排名|PLACE HEAT|HEAT PLACE;成绩|RESULT;破纪录|破记录|RECORD;性别|gender;参赛组别|组别|年龄组|groupname|grpname;距离|distance;泳式|style;参赛项目|参赛小项|项目|小项|event|eventname;赛程|赛别|PHASE|round;场次|全能名称|allrdname|allround|MACTH;场序;日期|gamedate;时间|starttime;场馆;反应时|出发时|reaction|RT1|RT|R.T.;落后|分差|behind;分段长度;分段数;lap1"),
    QStringLiteral("delegationname=*;heatno=*;laneno=*;athletenames=;place=;place_heat=;result;recordtype;gender=;groupname=;distance;swimstyle;eventname=;round=;matchno;matchcode;gamedate;resulttime;venue;reaction=;behind=;laplen=;lapcounts=;lapresult_1=")};

inline const Layout StartList = {
    QStringLiteral("单位|队伍|代表队|team;分组|小组|组次|HEAT;道次|泳道|顺序|LANE|ORDER;姓名|选手|运动员|name;姓名1|选手1|运动员1|swimmer1;姓名2|选手2|运动员2|swimmer2;姓名3|选手3|运动员3|swimmer3;姓名4|选手4|运动员4|swimmer4;性别|gender;参赛组别|组别|年龄组|groupname|grpname;距离|distance;泳式|style;参赛项目|参赛小项|项目|小项|eventname|event;赛程|赛别|round|PHASE;场次|全能名称|MACTH|allrdname;场序;日期|gamedate;时间|time;场馆|venue"),
    QStringLiteral("delegationname=;heatno=*;laneno=*;athletenames=;athlete1=;athlete2=;athlete3=;athlete4=;gender=;groupname=;distance;swimstyle;eventname=;round=;matchno=;matchcode;gamedate=;resulttime=;venue")};

inline const Layout Schedule = {
    QStringLiteral("日期|gamedate;时间|starttime;场馆|venue;性别|gender;参赛组别|组别|年龄组|grpname|group;距离|distance;泳式|style;参赛项目|参赛小项|项目|小项|项目名称|小项名称|event|eventname;全能名称|allrdname|allround|场次|match;赛程|赛别|phase|round"),
    QStringLiteral("gamedate=;resulttime=;venue;gender=;groupname=;distance;swimstyle;eventname=;match=;round=")};

inline const Layout ScheduleWithSession = {
    QStringLiteral("比赛单元|session;日期|gamedate;时间|starttime;场馆|venue;性别|gender;参赛组别|组别|年龄组|grpname|group;距离|distance;泳式|style;参赛项目|参赛小项|项目|小项|项目名称|小项名称|event|eventname;全能名称|allrdname|allround|场次|match;赛程|赛别|phase|round"),
    QStringLiteral("matchname;gamedate=;resulttime=;venue;gender=;groupname=;distance;swimstyle;eventname=;match=;round=")};

inline const Layout AthleteInfo = {
    QStringLiteral("身份;姓名;性别;单位|注册单位|队伍|代表队|代表单位;生日|出生日期|参赛年龄;身份证|身份证号;比赛号;球衣号|球帽号;教练;年级;身高;体重;联合|协议;双计;参赛组别|组别|年龄组;项目|小项|参赛项目|参赛小项;配对|标识|替补;距离;泳式;报名成绩"),
    QStringLiteral("type=;name=;gender;delegationname=;birthday=;idcard=;bibid=;shirtno=;coach=;schoolgrade;height=;weight=;unitagreement;unitdouble;groupname=;eventname=;partner;distance;swimstyle;result")};

} // namespace ResultSheets
