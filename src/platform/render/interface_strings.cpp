/*
 * Keeps one fixed list of the interface's texts, Chinese, English and both together, as whole
 * labels, as openings that stop where a value would follow, and as one run of punctuation marks,
 * and hands the same list to each caller.
 */
#include "platform/render/interface_strings.h"

namespace crossing::platform {

const std::vector<std::string>& InterfaceStrings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. Spaces and colour tags inside the quotes belong to the
    // entries. A comma left out between two literals would silently join them into one entry.
    static const std::vector<std::string> strings = {
        // Level starts, targets, failures and progress.
        "关卡", "开始", " 开始 ", "<color=white>任务失败    ", "你杀的人太多了    ", "你救的人太多了   ",
        "您已经退出游戏 ", "成功分数      ", "失败分数      ", "最高分:  ", "继续从LV   ", "继续从LV     ",
        "无尽模式", "改变音乐>  ",
        // The log's kill, save and temper lines.
        "被车撞      ", "安全通过[SP+           ", "安全通过(运行x2) [SP+             ", "(运行x2)   ",
        "顺利通过[SP+                      ", "被等得太久了,我都疯了!</color>             ",
        " flew into a fury by being waited for a long time!</color>",
        " got out of temper by getting involved an explosion!</color>", " overheated and exploded [KP+",
        "explosion (explosion x3)", " (combo +", "fatigue", "half",
        // Panels, buttons and prompts.
        "斑马线 Crossing", "按空格键或轻触屏幕开始  Press Space or tap", "点击屏幕返回标题  Tap to return",
        "礼让行人，安全出行", "欢迎来到斑马线！", "确定退出这局游戏吗？", "善良模式 Good", "邪恶模式 Evil",
        "无尽模式 Endless", "继续 Continue", "制作人员 Credits", "退出 Quit", "设计与程序", "声音与模型", "由程序生成",
        "再按一次关闭", "日志", "暂停", "继续", "设置", "设置 Settings", "杀人 Kill", "救人 Save", "达成 Qualified",
        "自动镜头 Auto camera", "顺时针 Clockwise", "旋转速度 Turn", "俯仰速度 Tilt", "声音 Sound", "环境音 Ambience",
        "音乐 Music", "音效 Effects", "下一首", "左侧通行 Left traffic", "布娃娃 Ragdolls", "车轮转动 Wheels",
        "画质 Quality", "退出游戏 Abort", "确定", "取消", "行人 Walk", "车辆 Traffic", "行人信号", "车辆信号",
        // Punctuation either width.
        "，。！？：；、（）【】《》“”‘’…—·～",
    };
    return strings;
}

}  // namespace crossing::platform
