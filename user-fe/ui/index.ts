export { Button } from "./button";
export { buttonVariants } from "./button-variants";
export { Card, CardHeader, CardTitle, CardDescription, CardContent } from "./card";
export { Input } from "./input";
export { TextLengthHint } from "./text-length-hint";
export { Textarea } from "./textarea";
export { Select, type SelectOption } from "./select";
export { Checkbox } from "./checkbox";
export { Label } from "./label";
export { PasswordInput } from "./password-input";
export { Spinner } from "./spinner";
export { LoadingState } from "./loading-state";
export { LoadErrorAlert } from "./load-error-alert";
export { Badge } from "./badge";
export { StatusBadge } from "./status-badge";
export { STATUS_TONE_CLASSES } from "./status-table";
export { PageHeader } from "./page-header";
export { PageTitleContext, useReportPageTitle } from "./page-title";
export { FilterChips } from "./filter-chips";
export { Tabs, TabPanel, type TabItem } from "./tabs";
export { Switch } from "./switch";
export { ProgressStat } from "./progress-stat";
export { SummaryCard, SummaryRow } from "./summary-card";
export { Avatar } from "./avatar";
export { MaskedInput } from "./masked-input";
export { applyMask, maskCharacters, onlyDigits } from "./masks";
export { MoneyInput } from "./money-input";
export { QuantityInput } from "./quantity-input";
export { PercentInput } from "./percent-input";
export { MoneyTextInput } from "./money-text-input";
export { QuantityTextInput } from "./quantity-text-input";
export { NumberInputShell } from "./number-input-shell";
export {
  FormField,
  type FormFieldConfig,
  type AnyControl,
} from "./form-field";
export { SchemaForm } from "./schema-form";
export { Dialog, DialogHeader, DialogBody, DialogFooter } from "./dialog";
export { ConfirmDialog } from "./confirm-dialog";
export { FormDialogFooter } from "./form-dialog-footer";
export {
  CUT_CELL_TEXT,
  DataTable,
  type DataTableColumn,
  type RowKey,
} from "./data-table";
export { Pagination } from "./pagination";
export { PagedTable } from "./paged-table";
export { LinesTable } from "./lines-table";
export { ListSearchInput } from "./list-search-input";
export { usePagedQuery, type PagedQueryResult } from "./use-paged-query";
export { useUrlFilters, filtersHref } from "./use-url-filters";
export { useLocalFilters } from "./use-local-filters";
export { useDraftAutosave, DRAFT_SAVE_DELAY_MS } from "./use-draft-autosave";
export { DRAFT_MAX_AGE_MS, readDraft, removeDraft } from "./draft-store";
export { UI_TEXTS } from "./texts";
export { InfoTip } from "./info-tip";
export { lazyNamed } from "./lazy-named";
export { useTokenRecord } from "./use-token-record";
export { countedSubtitle } from "./list-subtitle";
export { SegmentedControl } from "./segmented-control";
export { useLatestLoad } from "./use-latest-load";
export { AlertLine } from "./alert-line";
export { useDialogOpen } from "./dialog-presence";
