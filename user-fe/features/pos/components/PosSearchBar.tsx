"use client";

import { Search } from "lucide-react";
import { memo, useRef, type KeyboardEvent, type Ref } from "react";
import { cn } from "@/shared/format";
import { Input, Label, Switch } from "@/ui";
import { SEARCH_DELAY_MS } from "../hooks/useProductSearch";
import { SCANNER_SWITCH_ID } from "../hooks/scanner-escape";
import { typedAtFor } from "../key-time";
import { POS_TEXTS } from "../texts";

export interface ScanFeedback {
  kind: "success" | "error";
  message: string;
}

export interface PosSearchBarProps {
  inputRef: Ref<HTMLInputElement>;
  search: string;
  // `typedAt`: the performance.now() of the key that made the change.
  onSearchChange: (text: string, typedAt: number) => void;
  onEnter: () => void;
  scannerMode: boolean;
  onScannerModeChange: (on: boolean) => void;
  feedback: ScanFeedback | null;
}

// Built once: neither changes while the cashier types.
const SEARCH_ICON = <Search aria-hidden="true" className="pointer-events-none absolute left-3 top-1/2 size-4 -translate-y-1/2 text-muted" />;
function Shortcuts({ scannerMode }: { scannerMode: boolean }) {
  const shortcuts = scannerMode ? [...POS_TEXTS.shortcuts, POS_TEXTS.scannerEscape] : POS_TEXTS.shortcuts;
  return (
    <p className="flex flex-wrap gap-3 text-xs text-muted">
      {shortcuts.map(([key, label]) => (
        <span key={key}>
          <kbd className="rounded border border-border px-1 font-mono">{key}</kbd> {label}
        </span>
      ))}
    </p>
  );
}

// Memoised: an answer to the search changes nothing here.
export const PosSearchBar = memo(function PosSearchBar({ inputRef, search, onSearchChange, onEnter, scannerMode, onScannerModeChange, feedback }: PosSearchBarProps) {
  // The stamp of the key being typed, until its change or its release: the change arrives after
  // the key's own handling, later still on a busy computer.
  const pendingKey = useRef<number | null>(null);
  function keyDown(event: KeyboardEvent<HTMLInputElement>) {
    pendingKey.current = event.timeStamp;
    if (event.key !== "Enter") return;
    event.preventDefault();
    onEnter();
  }
  return (
    <div className="space-y-2">
      <div className="flex flex-wrap items-center gap-3">
        <div className="relative min-w-64 flex-1">
          {SEARCH_ICON}
          <Input
            ref={inputRef}
            aria-label={scannerMode ? POS_TEXTS.scannerPlaceholder : POS_TEXTS.searchPlaceholder}
            className="pl-9"
            value={search}
            placeholder={scannerMode ? POS_TEXTS.scannerPlaceholder : POS_TEXTS.searchPlaceholder}
            onChange={(event) => {
              const typedAt = typedAtFor(pendingKey.current, performance.now(), SEARCH_DELAY_MS);
              pendingKey.current = null;
              onSearchChange(event.target.value, typedAt);
            }}
            onKeyDown={keyDown}
            onKeyUp={() => {
              pendingKey.current = null;
            }}
            autoComplete="off"
          />
        </div>
        <div className="flex items-center gap-2">
          <Switch id={SCANNER_SWITCH_ID} checked={scannerMode} onCheckedChange={onScannerModeChange} aria-label={POS_TEXTS.scannerLabel} />
          <Label htmlFor={SCANNER_SWITCH_ID}>{POS_TEXTS.scannerLabel}</Label>
        </div>
      </div>
      {feedback && (
        <p role="status" className={cn("text-sm", feedback.kind === "error" ? "text-status-rejected" : "text-status-authorized")}>
          {feedback.message}
        </p>
      )}
      <Shortcuts scannerMode={scannerMode} />
    </div>
  );
});
