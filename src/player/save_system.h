#pragma once
// The one save slot: playerSave.json in the persistent data folder, written whole at the
// fixed moments the game saves and read once when the player enters the game.
//
// A save never destroys the last good file: the file is replaced atomically and the one
// it replaces is kept beside it as playerSave.json.bak. A file that cannot be parsed is
// kept as playerSave.json.broken-<time> before the backup (else a new game) replaces it;
// a file read with values it had to default is kept the same way. A file that is there
// but cannot be read at all (permission, disk error, not a regular file) is never touched:
// the load stops and nothing is written until the next start. The player is told once the
// home scene shows.
#include <functional>
#include <optional>
#include <string>

class 存档系统 {
  public:
    存档系统() = delete;

    // The save file's path, fixed at first use.
    static const std::string& 存档路径();
    static std::string 备份路径();  // the previous good save

    static bool 存档存在();
    // Writes the new-game file (replacing any file). False when the write failed.
    static bool 创建新存档();
    // Writes the player state, then the achievement progress. False when the player state
    // is missing or the file could not be written (the old file then stays as it was); the
    // first of a row of failed writes tells the player in a toast.
    static bool 保存游戏();
    // Reads the save into the player state: the backup when the file is missing, a new
    // game when there is neither. A damaged file is dealt with as said above. False when
    // the save is there but cannot be read (the error names the file); the player state
    // is then untouched.
    static bool 加载存档();
    // Deletes the save and its backup.
    static void 删除存档();

    // Whether the player state holds the progress of the file (a load succeeded and the
    // save was not deleted since): only then may leaving the game save it.
    static bool 已加载();
    // The last save of the progress failed: leaving now would lose what it held.
    static bool 有未保存进度();
    // Looks at the save as the start of the game needs it: why it cannot be read, or
    // nothing when it can (or is not there). Removes what crashed writes left behind.
    static std::optional<std::string> 启动检查();

    // The next toast owed to the player about the load (a damaged save replaced, content
    // kept without its definition, …); each is handed out once, in order.
    static std::optional<std::string> 待提示();

    // Achievements plug in here: the loader runs right after 加载存档 on entering the game
    // (through 加载成就进度), the saver at the end of every 保存游戏. Empty until set.
    static void 设置成就存取(std::function<void()> 加载, std::function<void()> 保存);
    static void 加载成就进度();

    // Tests point the save at their own folder.
    static void 设置存档路径(std::string 路径);
};
