// The object that the desktop shell injects into each of its pages before any page script runs;
// docs/bridge-contract.md is the one description of what travels over it.

export interface BridgeChannel {
  id: number;
  close(): void;
}

export interface ShellBridge {
  // Resolves with the command's JSON answer; rejects with a plain string (the shell's text).
  invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T>;
  // The same for a command whose input is raw bytes; the headers travel beside them.
  invokeRaw<T = unknown>(command: string, bytes: Uint8Array | ArrayBuffer, headers?: Record<string, string>): Promise<T>;
  channel(callback: (message: unknown) => void): BridgeChannel;
  listen(event: string, callback: (payload: unknown) => void): () => void;
}

export interface ShellWindow {
  __BALCORA_SHELL__?: boolean;
  __BALCORA__?: ShellBridge;
}

export function shellWindow(): ShellWindow | null {
  return typeof window === "undefined" ? null : (window as unknown as ShellWindow);
}
