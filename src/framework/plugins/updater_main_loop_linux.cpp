#include "framework/plugins/updater_main_loop.h"

#include <glib.h>

namespace balcora::framework::updater {

MainLoopQueue::MainLoopQueue() = default;
MainLoopQueue::~MainLoopQueue() = default;

void MainLoopQueue::post(std::function<void()> task) const {
  // An idle source on the default context. Sources of one priority run in the order they were
  // added.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)),
      [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace balcora::framework::updater
