// Offline operation for one user, store and credential: the engine, the cycle, the queue counts,
// the heartbeat and the recordings that wait a moment for the server's verdict. Plain TypeScript,
// so the provider only wires it to React, timers and window events.

import type { SessionUser } from "@/shared/api";
import type { Customer } from "@/shared/records";
import type { OfflineDb } from "./db";
import { serveCustomer } from "./offline-queries";
import { productIndex } from "./product-index";
import { enqueueCommand, enqueueSaleOnce, outboxSummary, purgeSettled, recordCustomerOffline } from "./outbox";
import { OutboxType, type OutboxRecord, type OutboxSummary, type OutboxSummaryLabel } from "./outbox-record";
import { readOutboxRecord } from "./outbox-verdicts";
import { NO_SESSION_MESSAGE } from "./offline-sources";
import type { HeartbeatBody } from "./sync-api";
import { SYNC_COLLECTIONS, SyncEngine, type SyncTransport } from "./sync-engine";
import { describeRejection } from "./sync-texts";
import type { OfflineCustomerPayload, OfflineSaleAnswer, OfflineSaleOptions, OfflineSaleRequest, OfflineStockMovementAnswer, QueueCounts, SyncProgress } from "./types";
import { uuidV7 } from "./uuid";

export const VERDICT_WAIT_MS = 6000;
export const HEARTBEAT_QUIET_MS = 60_000;

export interface SyncSnapshot {
  ready: boolean;
  progress: SyncProgress | null;
  lastSyncAt: string | null;
  error: string | null;
  queue: QueueCounts;
  // Raised at each count of the queue; 0 while it has not been counted, when `queue` says nothing.
  queueVersion: number;
}

export const INITIAL_SNAPSHOT: SyncSnapshot = { ready: false, progress: null, lastSyncAt: null, error: null, queue: { pending: 0, rejected: 0 }, queueVersion: 0 };

export interface SyncSessionOptions {
  db: OfflineDb;
  transport: SyncTransport;
  credential: string;
  user: () => SessionUser | null;
  storeId: string;
  heartbeat: (credential: string, body: HeartbeatBody) => Promise<void>;
  appVersion: () => Promise<string | null>;
  onChange: (snapshot: SyncSnapshot) => void;
  // True while the page already knows the server cannot be reached (its last request failed on
  // the network and no probe has reached it since).
  knownOffline?: () => boolean;
}

const messageOf = (error: unknown): string => (error instanceof Error ? error.message : String(error));

export class SyncSession {
  readonly engine: SyncEngine;
  private snapshot: SyncSnapshot = INITIAL_SNAPSHOT;
  private lastHeartbeat: { key: string; at: number } | null = null;
  private stopped = false;

  constructor(private readonly options: SyncSessionOptions) {
    this.engine = new SyncEngine(options.db, options.transport);
  }

  get state(): SyncSnapshot {
    return this.snapshot;
  }

  stop(): void {
    this.stopped = true;
  }

  private update(change: Partial<SyncSnapshot>): void {
    if (this.stopped) return;
    this.snapshot = { ...this.snapshot, ...change };
    this.options.onChange(this.snapshot);
  }

  async start(): Promise<void> {
    await this.engine.bindStore(this.options.storeId);
    await purgeSettled(this.options.db).catch(() => {});
    const status = await this.engine.status();
    this.update({ ready: status.snapshotDone, lastSyncAt: status.lastSyncAt });
    // Counted before the first push: a push that takes its time (or never answers) must not
    // leave the queue shown as empty while it holds sales.
    await this.refreshCounts();
    await this.cycle();
  }

  // Push, then pull; a failed push does not keep the pull from running, and its message shows
  // once the rest of the cycle went well.
  //
  // `pushed` is told as soon as the push has ended, with the page already saying how (a failed
  // push's message shows at once): "Sincronizar agora" comes back then, within the push's own
  // limit, while the pull that follows goes on by itself.
  async cycle({ pushed }: { pushed?: () => void } = {}): Promise<void> {
    const push = () => this.engine.pushAll().then(() => null, (error: unknown) => error);
    let pushError = await push();
    let askedAgain = false;
    await this.refreshCounts();
    if (pushError !== null) this.update({ error: messageOf(pushError) });
    pushed?.();
    try {
      const before = await this.engine.status();
      const onProgress = before.snapshotDone
        ? undefined
        : ({ finished }: { finished: number }) => this.update({ progress: { finished, total: SYNC_COLLECTIONS.length } });
      // The push went unanswered, and the server has answered this pull since: its answer may
      // have been lost after the server applied it, and then the copy about to be pulled
      // already holds what is still pending here. Asked again before the stock is pulled, the
      // server says so ("duplicate"), and the counter never takes those sales off twice.
      const beforeStock =
        pushError === null
          ? undefined
          : async () => {
              pushError = await push();
              askedAgain = true;
            };
      await this.engine.pullAll(onProgress, { beforeStock });
    } catch (error) {
      this.update({ error: messageOf(error) });
      return;
    }
    // The counter's first keystroke should not pay for folding the whole catalogue.
    void productIndex(this.options.db).catch(() => {});
    const after = await this.engine.status();
    this.update({ ready: after.snapshotDone, lastSyncAt: after.lastSyncAt, progress: null });
    // A pull already running for someone else did not ask again: asked now.
    if (pushError !== null && !askedAgain) pushError = await push();
    this.update({ error: pushError === null ? null : messageOf(pushError) });
    const summary = await this.refreshCounts();
    if (summary) await this.sendHeartbeat(summary);
  }

  async refreshCounts(): Promise<OutboxSummary | null> {
    try {
      const summary = await outboxSummary(this.options.db, this.options.storeId);
      this.update({ queue: { pending: summary.pending, rejected: summary.rejected }, queueVersion: this.snapshot.queueVersion + 1 });
      return summary;
    } catch {
      return null;
    }
  }

  // Skipped while nothing changed within the last minute.
  async sendHeartbeat(summary: OutboxSummary, now = Date.now()): Promise<void> {
    const key = `${summary.pending}|${summary.rejected}|${summary.oldestPendingAt}`;
    if (this.lastHeartbeat && this.lastHeartbeat.key === key && now - this.lastHeartbeat.at < HEARTBEAT_QUIET_MS) return;
    try {
      const appVersion = await this.options.appVersion().catch(() => null);
      await this.options.heartbeat(this.options.credential, {
        ...(appVersion ? { appVersion } : {}),
        pendingCount: summary.pending,
        rejectedCount: summary.rejected,
        oldestPendingAt: summary.oldestPendingAt,
      });
      this.lastHeartbeat = { key, at: now };
    } catch {
      // The next cycle reports again.
    }
  }

  private pushInBackground(): Promise<void> {
    return this.engine
      .pushAll()
      .then(() => {})
      .catch(() => {})
      .finally(() => void this.refreshCounts());
  }

  // The server gets a short moment to answer; a verdict that comes later still lands in the
  // outbox and the counts.
  private async awaitVerdict(record: OutboxRecord): Promise<OutboxRecord> {
    await this.refreshCounts();
    // No verdict can come from a server known to be out of reach: the customer does not wait
    // for one. The push still goes, and its verdict, if any, lands in the outbox.
    if (this.options.knownOffline?.() === true) {
      void this.pushInBackground();
      return record;
    }
    let timer: ReturnType<typeof setTimeout> | undefined;
    const timeout = new Promise<void>((resolve) => {
      timer = setTimeout(resolve, VERDICT_WAIT_MS);
    });
    await Promise.race([this.pushInBackground(), timeout]);
    clearTimeout(timer);
    return (await readOutboxRecord(this.options.db, record.id)) ?? record;
  }

  private signedIn(): SessionUser & { storeId: string } {
    const user = this.options.user();
    if (!user || !user.storeId) throw new Error(NO_SESSION_MESSAGE);
    return user as SessionUser & { storeId: string };
  }

  recordSale = async (request: OfflineSaleRequest, summary: OutboxSummaryLabel, options: OfflineSaleOptions = {}): Promise<OfflineSaleAnswer> => {
    const user = this.signedIn();
    const saleId = options.saleId ?? uuidV7();
    const { record: written, existed } = await enqueueSaleOnce(this.options.db, {
      storeId: user.storeId,
      operatorUserId: user.id,
      payload: { ...request, id: saleId, emitNFCe: false },
      summary,
    });
    // The sale is durable from here on, whatever the wait below brings.
    options.onQueued?.();
    // Found in the queue: its verdict, if any, came with it; the cycle pushes it when it has none.
    const record = existed ? written : await this.awaitVerdict(written);
    const payments = Array.isArray(written.payload.payments) ? (written.payload.payments as OfflineSaleRequest["payments"]) : request.payments;
    return { saleId, occurredAt: record.occurredAt, state: record.state, flags: record.flags, reason: record.reason, payments, alreadyQueued: existed };
  };

  recordCommand = async (type: string, payload: Record<string, unknown>, summary: OutboxSummaryLabel): Promise<OutboxRecord> => {
    const user = this.signedIn();
    const written = await enqueueCommand(this.options.db, { type, storeId: user.storeId, operatorUserId: user.id, payload, summary });
    const record = await this.awaitVerdict(written);
    if (record.state === "rejected") throw new Error(describeRejection(record.reason));
    return record;
  };

  recordStockMovement = async (payload: Record<string, unknown>, summary: OutboxSummaryLabel): Promise<OfflineStockMovementAnswer> => {
    const record = await this.recordCommand(OutboxType.INVENTORY_MOVEMENT_CREATE, payload, summary);
    return { queued: record.state === "pending" };
  };

  recordCustomer = async (payload: OfflineCustomerPayload): Promise<Customer> => {
    const user = this.signedIn();
    const customer = await recordCustomerOffline(this.options.db, { storeId: user.storeId, operatorUserId: user.id, payload });
    await this.refreshCounts();
    void this.pushInBackground();
    return serveCustomer(customer);
  };
}
