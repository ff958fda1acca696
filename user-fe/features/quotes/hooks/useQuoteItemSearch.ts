"use client";

import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";
import type { Product } from "@/shared/records";
import { catalogueHitOf, type CatalogueHit } from "../editor-rules";

const ITEM_SEARCH_DELAY_MS = 250;
const MIN_SEARCH_LENGTH = 2;
const MAX_HITS = 8;

export interface QuoteItemSearch {
  text: string;
  hits: CatalogueHit[];
  highlight: number;
  // The trimmed text whose answer the hits are: the "nothing found" panel waits for it.
  answeredText: string | null;
  setText: (text: string) => void;
  // The hit becomes the field's text, without a search of its own.
  choose: (hit: CatalogueHit) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  clearHits: () => void;
  reset: () => void;
}

// The catalogue search of the item field: 250 ms after the last keystroke, two characters at
// least, the first eight products; a newer keystroke makes an older answer count for nothing.
export function useQuoteItemSearch(search: (text: string) => Promise<Product[]>, onChoose: (hit: CatalogueHit) => void): QuoteItemSearch {
  const [text, setTextState] = useState("");
  const [hits, setHits] = useState<CatalogueHit[]>([]);
  const [highlight, setHighlight] = useState(-1);
  const [answeredText, setAnsweredText] = useState<string | null>(null);
  const generation = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const searchRef = useRef(search);
  searchRef.current = search;

  const cancel = () => {
    generation.current += 1;
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };

  const clearHits = useCallback(() => {
    cancel();
    setHits([]);
    setHighlight(-1);
    setAnsweredText(null);
  }, []);

  const setText = useCallback((next: string) => {
    setTextState(next);
    cancel();
    const current = generation.current;
    timer.current = setTimeout(() => {
      timer.current = null;
      const trimmed = next.trim();
      if (trimmed.length < MIN_SEARCH_LENGTH) {
        setHits([]);
        setHighlight(-1);
        setAnsweredText(null);
        return;
      }
      searchRef
        .current(trimmed)
        .catch(() => [] as Product[])
        .then((products) => {
          if (current !== generation.current) return;
          setHits(products.slice(0, MAX_HITS).map(catalogueHitOf));
          setHighlight(-1);
          setAnsweredText(trimmed);
        });
    }, ITEM_SEARCH_DELAY_MS);
  }, []);

  const reset = useCallback(() => {
    clearHits();
    setTextState("");
  }, [clearHits]);

  const choose = (hit: CatalogueHit) => {
    clearHits();
    setTextState(hit.name);
    onChoose(hit);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown") {
      event.preventDefault();
      setHighlight((current) => Math.min(current + 1, hits.length - 1));
    } else if (event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((current) => Math.max(current - 1, -1));
    } else if (event.key === "Enter") {
      event.preventDefault();
      const hit = hits[highlight] ?? hits[0];
      if (hit) choose(hit);
    } else if (event.key === "Escape") {
      clearHits();
    }
  };

  useEffect(() => cancel, []);

  return { text, hits, highlight, answeredText, setText, choose, onKeyDown, clearHits, reset };
}
