import type { ShellBridge } from "./bridge";
import type { DownloadProgress, UpdateInfo } from "./types";

// What `plugin:updater|check` answers when an update is offered.
interface CheckAnswer {
  rid: number;
  version: string;
  body?: string | null;
}

// An update found by the updater. Its resources live in the shell: the update itself and, after a
// download, the downloaded bytes; both must be closed once the page stops keeping the handle.
interface UpdateHandle {
  rid: number;
  version: string;
  notes: string | null;
  bytesRid: number | null;
}

type DownloadEvent =
  | { event: "Started"; data?: { contentLength?: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

const CHECK_TIMEOUT_MS = 30000;

export interface UpdateManager {
  checkUpdate(): Promise<UpdateInfo | null>;
  downloadUpdate(onProgress?: DownloadProgress | null): Promise<void>;
  installUpdate(): Promise<void>;
}

// The page keeps at most one update: the one the last check found, and whether its bytes are
// downloaded. A reload forgets it; the next check finds the update again.
export function createUpdateManager(bridge: () => ShellBridge): UpdateManager {
  let pending: UpdateHandle | null = null;
  let downloaded = false;

  async function closeResource(rid: number): Promise<void> {
    try {
      await bridge().invoke("plugin:resources|close", { rid });
    } catch {
      // A resource the shell no longer knows needs no closing.
    }
  }

  async function closeHandle(handle: UpdateHandle): Promise<void> {
    if (handle.bytesRid !== null) await closeResource(handle.bytesRid);
    await closeResource(handle.rid);
  }

  async function forgetPending(): Promise<void> {
    const old = pending;
    pending = null;
    downloaded = false;
    if (old) await closeHandle(old);
  }

  async function checkUpdate(): Promise<UpdateInfo | null> {
    const configured = await bridge().invoke<boolean>("updater_configured");
    if (configured !== true) return null;
    const found = await bridge().invoke<CheckAnswer | null>("plugin:updater|check", { timeout: CHECK_TIMEOUT_MS });
    if (!found) {
      await forgetPending();
      return null;
    }
    if (pending && pending.version === found.version) {
      // The same update again: keep the first handle, since its download may already be done.
      await closeResource(found.rid);
    } else {
      await forgetPending();
      pending = { rid: found.rid, version: found.version, notes: found.body ?? null, bytesRid: null };
    }
    return { version: pending.version, notes: pending.notes };
  }

  async function downloadUpdate(onProgress?: DownloadProgress | null): Promise<void> {
    const handle = pending;
    if (!handle) throw new Error("Nenhuma atualização encontrada.");
    if (downloaded) {
      onProgress?.(1);
      return;
    }
    let total = 0;
    let received = 0;
    const channel = bridge().channel((message) => {
      const event = message as DownloadEvent;
      if (event.event === "Started") {
        total = event.data?.contentLength ?? 0;
      } else if (event.event === "Progress") {
        received += event.data.chunkLength;
        onProgress?.(total > 0 ? Math.min(1, received / total) : null);
      } else if (event.event === "Finished") {
        onProgress?.(1);
      }
    });
    let bytesRid: number;
    try {
      bytesRid = await bridge().invoke<number>("plugin:updater|download", { rid: handle.rid, onEvent: channel.id });
    } finally {
      channel.close();
    }
    if (pending !== handle) {
      // A check replaced the update meanwhile; these bytes belong to no kept handle.
      await closeResource(bytesRid);
      return;
    }
    if (handle.bytesRid !== null) await closeResource(handle.bytesRid);
    handle.bytesRid = bytesRid;
    downloaded = true;
  }

  async function installUpdate(): Promise<void> {
    if (!pending || !downloaded || pending.bytesRid === null) {
      throw new Error("Baixe a atualização antes de instalar.");
    }
    await bridge().invoke("plugin:updater|install", { updateRid: pending.rid, bytesRid: pending.bytesRid });
    await bridge().invoke("plugin:process|restart");
  }

  return { checkUpdate, downloadUpdate, installUpdate };
}
