import { ChevronLeft, ChevronRight } from "lucide-react";
import { cn } from "@/shared/format";
import { Button } from "./button";
import { pageCount, pageWindow, shownRange } from "./page-window";
import { UI_TEXTS } from "./texts";

export interface PaginationProps {
  current: number;
  total: number;
  perPage: number;
  onPageChange: (page: number) => void;
  className?: string;
}

export function Pagination({ current, total, perPage, onPageChange, className }: PaginationProps) {
  if (total <= 0) return null;
  const pages = pageCount(total, perPage);
  const { first, last } = shownRange(current, perPage, total);
  return (
    <nav className={cn("flex flex-wrap items-center justify-between gap-3 py-3 text-sm", className)}>
      <p className="text-muted">{UI_TEXTS.showing(first, last, total)}</p>
      <div className="flex flex-wrap items-center gap-1">
        <Button
          variant="ghost"
          size="icon"
          aria-label={UI_TEXTS.previousPage}
          disabled={current <= 1}
          onClick={() => onPageChange(current - 1)}
        >
          <ChevronLeft aria-hidden="true" />
        </Button>
        {pageWindow(current, pages).map((slot, index) =>
          slot === "gap" ? (
            <span key={`gap-${index}`} aria-hidden="true" className="px-1 text-muted">
              …
            </span>
          ) : (
            <Button
              key={slot}
              variant={slot === current ? "default" : "ghost"}
              size="icon"
              aria-label={UI_TEXTS.page(slot)}
              aria-current={slot === current ? "page" : undefined}
              onClick={() => onPageChange(slot)}
            >
              {slot}
            </Button>
          ),
        )}
        <Button
          variant="ghost"
          size="icon"
          aria-label={UI_TEXTS.nextPage}
          disabled={current >= pages}
          onClick={() => onPageChange(current + 1)}
        >
          <ChevronRight aria-hidden="true" />
        </Button>
      </div>
    </nav>
  );
}
