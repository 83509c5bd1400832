#pragma once
// The command line's choices for one run, set on the world by the app before its first scene and
// read by the pieces they steer. A world nobody set them on (a test's) plays as a plain launch.
namespace knockabout {

struct LaunchOptions {
    /// --editor: every level manager starts with `edit` on.
    bool editor = false;
    /// --level: the level index the first level set-up builds in place of the stored one (-1: none);
    /// taken once.
    int level = -1;
    /// scenario/campaign's --level, --to and --tries (-1: its own default).
    int campaignFrom = -1, campaignTo = -1, campaignTries = -1;
    /// Whether the first GameInstance may switch the engine log off (the app clears it unless
    /// --verbose; tests leave it set so their logs stay on).
    bool keepLog = true;
};

}  // namespace knockabout
