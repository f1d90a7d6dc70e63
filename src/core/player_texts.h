#pragma once

#include <array>

// Every text the player reads, word for word, blanks included: the code writes them from
// here, and the interface font (cut down to these characters on the web) takes its
// characters from here before any of them first shows.
namespace crossing::texts {

inline constexpr const char* kTitle = "斑马线 Crossing";
// The game's own advert, on the card shown between games.
inline constexpr const char* kAdvert = "斑马线 Crossing\n礼让行人，安全出行";
inline constexpr const char* kStoreFailed = "进度无法保存 Progress can't be saved";
inline constexpr const char* kFirstRunHint =
    "← 按住开关, 信号反转: 绿变红, 红变绿    Holding a switch turns its light over →";

// A level's banner ("关卡3开始") and its log line ("关卡3 开始 ").
inline constexpr const char* kLevel = "关卡";
inline constexpr const char* kLevelStarts = "开始";
inline constexpr const char* kLevelStartsLog = " 开始 ";
inline constexpr const char* kFailedLog = "<color=white>任务失败    ";
inline constexpr const char* kNotQualified = "You could't have qualified!";
inline constexpr const char* kTooManyKilled = "你杀的人太多了    ";
inline constexpr const char* kTooManySaved = "你救的人太多了   ";
inline constexpr const char* kAborted = "您已经退出游戏 ";
// The criteria panel's captions.
inline constexpr const char* kTargetCaption = "成功分数      ";
inline constexpr const char* kLimitCaption = "失败分数      ";
inline constexpr const char* kEndlessCaption = "无尽模式";
// The title's progress lines.
inline constexpr const char* kBest = "最高分:  ";
inline constexpr const char* kContinueFrom = "继续从LV     ";
inline constexpr const char* kPlayableFrom = "继续从LV   ";
inline constexpr const char* kNextTrack = "改变音乐>  ";

// The log's kill, save and temper lines, around the names and the points.
inline constexpr const char* kHit = "被车撞      ";
inline constexpr const char* kCrossed = "安全通过[SP+           ";
inline constexpr const char* kCrossedRunning = "安全通过(运行x2) [SP+             ";
inline constexpr const char* kRunning = "(运行x2)   ";
inline constexpr const char* kDrovePast = "顺利通过[SP+                      ";
inline constexpr const char* kWalkerFury = "被等得太久了,我都疯了!</color>             ";
inline constexpr const char* kCarFury = " flew into a fury by being waited for a long time!</color>";
inline constexpr const char* kCarTemper = " got out of temper by getting involved an explosion!</color>";
inline constexpr const char* kOverheated = " overheated and exploded [KP+";
inline constexpr const char* kBlastCause = "explosion (explosion x3)";
inline constexpr const char* kCombo = " (combo +";
inline constexpr const char* kFatigue = "fatigue";

// The switches' lamps.
inline constexpr const char* kSwitchGo = "▶ GO";
inline constexpr const char* kSwitchWait = "◆ WAIT";
inline constexpr const char* kSwitchStop = "■ STOP";
// The walkers' last green seconds, when those waiting at the kerb run.
inline constexpr const char* kSwitchBlink = "闪 · 跑 BLINK: waiting walkers run";
// What holding a free switch, or letting go of a held one, would do now: indexed
// [walkers 0, cars 1][stop 0, go 1].
inline constexpr const char* kHold[2][2] = {{"按住 · 行人停 HOLD: walkers stop", "按住 · 行人走 HOLD: walkers go"},
                                            {"按住 · 车辆停 HOLD: cars stop", "按住 · 车辆走 HOLD: cars go"}};
inline constexpr const char* kRelease[2][2] = {
    {"松开 · 行人停 RELEASE: walkers stop", "松开 · 行人走 RELEASE: walkers go"},
    {"松开 · 车辆停 RELEASE: cars stop", "松开 · 车辆走 RELEASE: cars go"}};
// The same in the blinking step, where it touches the runners: letting go of the walk
// switch sends all those waiting at the kerb running, and a runner counts double, saved or
// struck; holding the vehicle switch while they run sends the cars at them.
inline constexpr const char* kBlinkReleaseWalkers = "松开 · 行人跑 RELEASE: waiting walkers run ×2";
inline constexpr const char* kBlinkHoldCars = "按住 · 车辆走 HOLD: cars go into the runners";

// The coaching lines beside the switches, and their setting.
inline constexpr const char* kCoachGather = "hold 行人 · let them gather";
inline constexpr const char* kCoachRelease = "release now · runners score ×2";
inline constexpr const char* kCoachQueue = "hold 车辆 · keep the cars queued";
inline constexpr const char* kCoachBlink = "release 行人 · hold 车辆 at the blink";
inline constexpr const char* kCoachingToggle = "教学 Coaching";

// The pop-ups: a runner's points, scores folded into one ("+24 ×3"), a vehicle's chain.
inline constexpr const char* kRunnerLabel = " ×2 RUN";
inline constexpr const char* kFoldedCount = " ×";
inline constexpr const char* kComboMeter = "combo ×";

// A won level's card, the title's stars and the failed panel's advice.
inline constexpr const char* kGradeLevelUp = "<color=yellow>LEVEL UP!</color>  ";
inline constexpr const char* kGradePoints = "分数 Points ";
inline constexpr const char* kGradeSaves = "救人 Saves ";
inline constexpr const char* kGradeKills = "   杀人 Kills ";
inline constexpr const char* kGradeCombo = "   连击 Best combo ";
inline constexpr const char* kStarEarned = "★";
inline constexpr const char* kStarMissing = "☆";
inline constexpr const char* kTitleStars = " 星 Stars";
inline constexpr const char* kAdviceGoodTime = "runners score double: release 行人 at the blink";
inline constexpr const char* kAdviceEvilTime = "runners score double: release 行人 and hold 车辆 at the blink";
inline constexpr const char* kAdviceGoodKills = "too many run over: hold 车辆 only while the road is clear";
inline constexpr const char* kAdviceEvilSaves = "too many got across: hold 行人 to keep the walkers at the kerb";

// The bars' captions and the game-over summary, before their numbers.
inline constexpr const char* kGoal = "目标 Goal ";
inline constexpr const char* kLimit = "上限 Limit ";
inline constexpr const char* kScore = "得分 Score ";
inline constexpr const char* kBestScore = "    最高分 Best ";
inline constexpr const char* kReached = "    到达 Reached LV ";
inline constexpr const char* kSavedPoints = "救人 SP ";
inline constexpr const char* kKilledPoints = "  杀人 KP ";

// What the scenes show from the start: the splash, the title, the panels and buttons.
inline constexpr const char* kSplashPrompt = "按空格键或轻触屏幕开始  Press Space or tap";
inline constexpr const char* kWelcome = "欢迎来到斑马线！";
inline constexpr const char* kGoodButton = "善良模式 Good";
inline constexpr const char* kEvilButton = "邪恶模式 Evil";
inline constexpr const char* kEndlessButton = "无尽模式 Endless";
inline constexpr const char* kContinue = "继续 Continue";
inline constexpr const char* kCreditsButton = "制作人员 Credits";
inline constexpr const char* kQuit = "退出 Quit";
inline constexpr const char* kCredits =
    "斑马线 Crossing\n\n设计与程序  the crossing developers\n声音与模型  由程序生成\n\n再按一次关闭";
inline constexpr const char* kKillPanel = "杀人 Kill";
inline constexpr const char* kSavePanel = "救人 Save";
inline constexpr const char* kLevelCaption = "关卡 Lv";
inline constexpr const char* kLevelColumn = "本关 Level";
inline constexpr const char* kGameColumn = "全局 Game";
inline constexpr const char* kPointsRow = "分数 Points";
inline constexpr const char* kPeopleRow = "行人 People";
inline constexpr const char* kVehiclesRow = "车辆 Vehicles";
inline constexpr const char* kQualified = "<color=yellow>达成 Qualified</color>";
inline constexpr const char* kPaused = "已暂停 Paused";
inline constexpr const char* kLogButton = "日志";
inline constexpr const char* kPauseButton = "暂停";
inline constexpr const char* kPlayButton = "继续";
inline constexpr const char* kSettingsButton = "设置";
inline constexpr const char* kPedestrianSwitch = "行人 Walk";
inline constexpr const char* kVehicleSwitch = "车辆 Traffic";
inline constexpr const char* kTapToReturn = "点击屏幕返回标题  Tap to return";
inline constexpr const char* kSettingsTitle = "设置 Settings";
inline constexpr const char* kAutoCamera = "自动镜头 Auto camera";
inline constexpr const char* kClockwise = "顺时针 Clockwise";
inline constexpr const char* kTurnSpeed = "旋转速度 Turn";
inline constexpr const char* kTiltSpeed = "俯仰速度 Tilt";
inline constexpr const char* kSound = "声音 Sound";
inline constexpr const char* kAmbience = "环境音 Ambience";
inline constexpr const char* kMusic = "音乐 Music";
inline constexpr const char* kEffects = "音效 Effects";
inline constexpr const char* kNextTrackButton = "下一首";
inline constexpr const char* kLeftTraffic = "左侧通行 Left traffic";
inline constexpr const char* kRagdolls = "布娃娃 Ragdolls";
inline constexpr const char* kWheels = "车轮转动 Wheels";
inline constexpr const char* kQuality = "画质 Quality";
inline constexpr const char* kAbort = "退出游戏 Abort";
inline constexpr const char* kAbortQuestion = "确定退出这局游戏吗？";
inline constexpr const char* kConfirm = "确定";
inline constexpr const char* kCancel = "取消";

// The daily junction and the kept replays, on the title.
inline constexpr const char* kDailyButton = "每日 Daily";
inline constexpr const char* kDailyTitle = "每日路口 Daily junction";
inline constexpr const char* kDailyToday = "今日最高 Today";
inline constexpr const char* kDailyYesterday = "昨日最高 Yesterday";
inline constexpr const char* kDailyGood = "  善 ";
inline constexpr const char* kDailyEvil = "  恶 ";
inline constexpr const char* kBack = "返回 Back";
inline constexpr const char* kReplaysButton = "回放 Replays";
inline constexpr const char* kNoReplays = "还没有回放 No replays yet";
inline constexpr const char* kReplayGood = "善良 Good";
inline constexpr const char* kReplayEvil = "邪恶 Evil";
inline constexpr const char* kReplayEndless = "无尽 Endless";
inline constexpr const char* kReplayDaily = " 每日";
inline constexpr const char* kReplayLevel = "  LV ";
inline constexpr const char* kReplayScore = "  得分 ";
inline constexpr const char* kReplaySave = "下载 Save";
inline constexpr const char* kReplayOpen = "打开文件 Open file";
inline constexpr const char* kReplayUnplayable = "无法播放 Cannot play: ";
inline constexpr const char* kWatchPause = "暂停 Pause";
inline constexpr const char* kWatchAgain = "重播 Again";
inline constexpr const char* kWatchSpeeds = "1× 2× 4×";

// Every text above, and the characters the numbers and the log's punctuation add.
// A table reads best one row to a line.
// clang-format off
inline constexpr std::array kAll{
    kTitle, kStoreFailed, kAdvert, kFirstRunHint, kLevel, kLevelStarts, kLevelStartsLog, kFailedLog, kNotQualified,
    kTooManyKilled, kTooManySaved, kAborted, kTargetCaption, kLimitCaption, kEndlessCaption, kBest, kContinueFrom,
    kPlayableFrom, kNextTrack, kHit, kCrossed, kCrossedRunning, kRunning, kDrovePast, kWalkerFury, kCarFury,
    kCarTemper, kOverheated, kBlastCause, kCombo, kFatigue, kSwitchGo, kSwitchWait, kSwitchStop, kSwitchBlink,
    kHold[0][0], kHold[0][1], kHold[1][0], kHold[1][1], kRelease[0][0], kRelease[0][1], kRelease[1][0],
    kRelease[1][1], kBlinkReleaseWalkers, kBlinkHoldCars, kCoachGather, kCoachRelease, kCoachQueue,
    kCoachBlink, kCoachingToggle, kRunnerLabel,
    kFoldedCount, kComboMeter, kGradeLevelUp, kGradePoints, kGradeSaves, kGradeKills, kGradeCombo, kStarEarned,
    kStarMissing, kTitleStars, kAdviceGoodTime, kAdviceEvilTime, kAdviceGoodKills, kAdviceEvilSaves, kGoal, kLimit,
    kScore, kBestScore, kReached, kSavedPoints, kKilledPoints, kSplashPrompt, kWelcome, kGoodButton, kEvilButton,
    kEndlessButton, kContinue, kCreditsButton, kQuit, kCredits, kKillPanel, kSavePanel, kLevelCaption, kLevelColumn,
    kGameColumn, kPointsRow, kPeopleRow, kVehiclesRow, kQualified, kPaused, kLogButton, kPauseButton, kPlayButton,
    kSettingsButton, kPedestrianSwitch, kVehicleSwitch, kTapToReturn, kSettingsTitle, kAutoCamera, kClockwise,
    kTurnSpeed, kTiltSpeed, kSound, kAmbience, kMusic, kEffects, kNextTrackButton, kLeftTraffic, kRagdolls, kWheels,
    kQuality, kAbort, kAbortQuestion, kConfirm, kCancel, kDailyButton, kDailyTitle, kDailyToday, kDailyYesterday,
    kDailyGood, kDailyEvil, kBack, kReplaysButton, kNoReplays, kReplayGood, kReplayEvil, kReplayEndless, kReplayDaily,
    kReplayLevel, kReplayScore, kReplaySave, kReplayOpen, kReplayUnplayable, kWatchPause, kWatchAgain, kWatchSpeeds,
    "0123456789", "-:",
    "，。！？：；、（）【】《》“”‘’…—·～",
};
// clang-format on

}  // namespace crossing::texts
