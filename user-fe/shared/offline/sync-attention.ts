// What the dashboard says of a computer whose synchronisation needs someone.

import { formatDateTime } from "@/shared/format";
import type { DeviceSyncStatus } from "./sync-api";

export function syncAttentionText(device: DeviceSyncStatus): string | null {
  if (device.attention === "silent") {
    const since = device.lastSeenAt ? "desde " + formatDateTime(device.lastSeenAt) : "há mais de um dia";
    return `${device.name} não fala com o servidor ${since}. Se vendeu sem internet, essas vendas ainda não chegaram: ligue o computador com internet para enviá-las.`;
  }
  if (device.attention === "queue_stuck") {
    const count = device.pendingCount === 1 ? "1 registro" : `${device.pendingCount} registros`;
    const since = device.oldestPendingAt ? " desde " + formatDateTime(device.oldestPendingAt) : "";
    return `${device.name} tem ${count} esperando${since} e não consegue enviar. Veja Sincronização nesse computador.`;
  }
  return null;
}
