// A stand-in for the shell's bridge that answers as docs/bridge-contract.md says, for tests of the
// desktop half. Each command's answer comes from `answers`; a handler that throws a string makes
// the call reject with that string, as the real bridge does.

import type { BridgeChannel, ShellBridge } from "./bridge";

export type Answer = (args: Record<string, unknown>) => unknown;

interface BridgeCall {
  command: string;
  args: Record<string, unknown>;
}

interface RawCall {
  command: string;
  bytes: number[];
  headers: Record<string, string>;
}

export interface FakeBridge extends ShellBridge {
  calls: BridgeCall[];
  rawCalls: RawCall[];
  answers: Record<string, Answer>;
  // Sends a message on an open channel, as the shell does while a command runs.
  emit(channelId: number, message: unknown): void;
  openChannels(): number[];
  commands(): string[];
}

export function createFakeBridge(answers: Record<string, Answer> = {}): FakeBridge {
  const channels = new Map<number, (message: unknown) => void>();
  let nextChannel = 1;
  const fake: FakeBridge = {
    calls: [],
    rawCalls: [],
    answers,
    async invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
      fake.calls.push({ command, args });
      const answer = fake.answers[command];
      if (!answer) throw `Command ${command} not found`;
      return (await answer(args)) as T;
    },
    async invokeRaw<T>(command: string, bytes: Uint8Array | ArrayBuffer, headers: Record<string, string> = {}): Promise<T> {
      const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
      fake.rawCalls.push({ command, bytes: Array.from(view), headers });
      const answer = fake.answers[command];
      if (!answer) throw `Command ${command} not found`;
      return (await answer(headers)) as T;
    },
    channel(callback): BridgeChannel {
      const id = nextChannel++;
      channels.set(id, callback);
      return { id, close: () => channels.delete(id) };
    },
    listen() {
      return () => {};
    },
    emit(channelId, message) {
      channels.get(channelId)?.(message);
    },
    openChannels: () => [...channels.keys()],
    commands: () => fake.calls.map((call) => call.command),
  };
  return fake;
}
