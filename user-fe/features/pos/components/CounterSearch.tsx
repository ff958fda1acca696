"use client";

import { useCallback, useImperativeHandle, useRef, useState, type Ref, type RefObject } from "react";
import type { CatalogSource } from "@/shared/offline";
import type { Product } from "@/shared/records";
import { useProductSearch } from "../hooks/useProductSearch";
import { PosSearchBar, type ScanFeedback } from "./PosSearchBar";
import { ProductGrid } from "./ProductGrid";

export interface ScanAnswer {
  feedback: ScanFeedback;
  clearSearch: boolean;
}

export interface CounterSearchHandle {
  // A new sale: the last scan's message belonged to the one just finished, and the best sellers
  // are read again.
  startOver: () => void;
}

export interface CounterSearchProps {
  handle: Ref<CounterSearchHandle>;
  catalog: CatalogSource;
  inputRef: RefObject<HTMLInputElement | null>;
  scannerMode: boolean;
  onScannerModeChange: (on: boolean) => void;
  onPick: (product: Product) => void;
  onScan: (code: string) => Promise<ScanAnswer>;
  // The local copy may yet take over (see OfflineSyncContext.settling): a failure of the server
  // meanwhile shows as loading.
  settling?: boolean;
}

// The search box and the grid hold the typing state between them, so a keystroke re-renders
// these two and nothing else on the counter page, and an answer re-renders the grid alone. The
// callbacks handed to either must be stable for their memo.
export function CounterSearch({ handle, catalog, inputRef, scannerMode, onScannerModeChange, onPick, onScan, settling = false }: CounterSearchProps) {
  const [search, setSearch] = useState("");
  const [feedback, setFeedback] = useState<ScanFeedback | null>(null);
  const typedAt = useRef(0);
  const { products, answeredFor, failed, loaded, reload } = useProductSearch(catalog, search, typedAt);

  useImperativeHandle(handle, () => ({
    startOver() {
      setFeedback(null);
      reload();
    },
  }), [reload]);

  async function scan(code: string) {
    setFeedback(null);
    const answer = await onScan(code);
    setFeedback(answer.feedback);
    if (answer.clearSearch) setSearch("");
  }

  function enter() {
    const text = search.trim();
    if (text === "") return;
    if (scannerMode) {
      void scan(text);
      return;
    }
    if (products.length === 1) {
      onPick(products[0]!);
      setSearch("");
    }
  }
  // Enter acts on the text and the answer of the latest render.
  const latestEnter = useRef(enter);
  latestEnter.current = enter;
  const onEnter = useCallback(() => latestEnter.current(), []);
  const onSearchChange = useCallback((text: string, at: number) => {
    typedAt.current = at;
    setSearch(text);
    setFeedback(null);
  }, []);
  const changeScannerMode = useCallback(
    (on: boolean) => {
      onScannerModeChange(on);
      setFeedback(null);
    },
    [onScannerModeChange],
  );

  return (
    <>
      <PosSearchBar
        inputRef={inputRef}
        search={search}
        onSearchChange={onSearchChange}
        onEnter={onEnter}
        scannerMode={scannerMode}
        onScannerModeChange={changeScannerMode}
        feedback={feedback}
      />
      {/* Named after what its tiles answer, not after the box: the tiles of the text before stay
          until the new answer comes, and are no results of the new text. */}
      <ProductGrid products={products} failed={failed && !settling} loaded={loaded && !(failed && settling)} searching={answeredFor !== ""} onPick={onPick} />
    </>
  );
}
